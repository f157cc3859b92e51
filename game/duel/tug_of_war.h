// The tug-of-war duel: both sides get the same question with four options. The player on the right (the
// husky) answers with RA..RD; the simulated player on the left (the dog) picks after 1 to 3 seconds and shows
// its pick by the pressed picture of its button. A right answer is a point; the rope's marker leans towards
// the side ahead. The right player's answer closes the question: the right option turns green, the answer
// animation plays, and one animation length plus a second later the next question comes or a side with 5
// points has won. Ten seconds without an answer show the right option for 2 seconds and move on.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"
#include "game/duel/question_bank.h"

namespace game {

class QuizManager2 : public engine::Component {
    MQ_COMPONENT(QuizManager2)

public:
    engine::Ref<engine::ui::Text> QuestionText;
    engine::Ref<engine::ui::Text> Score_L;
    engine::Ref<engine::ui::Text> Score_R;
    engine::Ref<engine::ui::Slider> LeftProgressBar;
    engine::Ref<engine::ui::Slider> RightProgressBar;

private:
    int32_t SL = 0;
    int32_t SR = 0;

public:
    engine::Ref<engine::ui::Text> CountdownText;
    engine::Ref<engine::anim::Animator> CountdownAnimator;
    // The left buttons belong to the simulated player; this component attaches no listener to them.
    engine::Ref<engine::ui::Button> LA;
    engine::Ref<engine::ui::Button> LB;
    engine::Ref<engine::ui::Button> LC;
    engine::Ref<engine::ui::Button> LD;
    engine::Ref<engine::ui::Button> RA;
    engine::Ref<engine::ui::Button> RB;
    engine::Ref<engine::ui::Button> RC;
    engine::Ref<engine::ui::Button> RD;
    engine::Ref<engine::ui::Text> OptionA;
    engine::Ref<engine::ui::Text> OptionB;
    engine::Ref<engine::ui::Text> OptionC;
    engine::Ref<engine::ui::Text> OptionD;
    engine::Ref<engine::ui::Text> resultText;
    engine::Ref<engine::ui::Text> contentText;
    engine::Ref<engine::Node> gameOverPanel;
    engine::Ref<engine::Node> starterPanel;
    engine::Ref<engine::anim::Animator> AnswerAnimator;

private:
    duel::QuestionList questions;
    engine::Rng random;
    duel::QuestionRow currentQuestion;
    bool leftAnswered = false;
    bool rightAnswered = false;
    int32_t questionCount = 0;

public:
    engine::Ref<engine::Node> tugWar;

private:
    // Keyed by the button's object id; an entry of a button that is gone is never used.
    std::map<uint64_t, engine::SpriteRef> initialSprites;
    std::map<uint64_t, engine::ui::SpriteState> initialSpriteStates;
    // Counts the games that have ended. A simulated answer remembers the count it was started under and
    // gives no answer once that game is over, so a late answer never adds to a finished score.
    uint32_t endedGames_ = 0;
    // From EndGame until the next row is on screen.
    bool over_ = false;

public:
    void Start() override;
    void fields(engine::serial::Fields& f) override;

    void initGame();
    void SaveInitialSprites();
    void SaveInitialSprite(engine::ui::Button* button);
    void ResetButtonSprites();
    void ResetButtonSprite(engine::ui::Button* button);
    void LoadCSV();
    void DisplayRandomQuestion();
    void ResetOptionColors();
    engine::Routine FadeInQuestion();
    engine::Routine StartCountdown();
    engine::Routine SimulateLeftAnswer(float delay);
    void CheckAnswer(char option, bool isLeft);
    engine::Routine PlayAnimationAndProceed(std::string triggerName, char correctAnswer);
    void HighlightCorrectAnswer(char correctAnswer);
    engine::ui::Button* GetButtonByOption(char option, bool isLeft);
    void EnableButtons(bool enable);
    void refreshUI();
    void EndGame();
    void pause();
    void resume();
    void RestartGame();
    void Menu();

    // The game has ended (won, or no row in the bank) and no new one has begun: game time stands still
    // because the game is over, not because it is paused.
    bool over() const { return over_; }

private:
    // LoadCSV, and the draw's refill, which does not name the broken rows again.
    void loadBank(duel::SkippedRows skipped);
    // The first character of the answer field of the row on screen ('\0' before the first row).
    char answerLetter() const;
};

}  // namespace game
