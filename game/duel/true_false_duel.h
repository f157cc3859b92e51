// The true/false duel: the player on the right (the husky) against a simulated player on the left (the
// dog). Every row of the bank gives each side a statement of its own; a right answer is a point, the first
// side to 5 wins. Both sides share one 7-second clock per row; the right player's answer moves on at once,
// the simulated player answers after 1 to 3 seconds and never moves on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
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

class QuizManager : public engine::Component {
    MQ_COMPONENT(QuizManager)

public:
    engine::Ref<engine::ui::Text> Question_L;
    engine::Ref<engine::ui::Text> Question_R;
    engine::Ref<engine::ui::Text> Score_R;
    engine::Ref<engine::ui::Text> Score_L;
    engine::Ref<engine::ui::Text> resultText;
    engine::Ref<engine::ui::Text> contentText;

private:
    int32_t SL = 0;
    int32_t SR = 0;

public:
    // The left buttons belong to the simulated player: the duel only ever switches them off.
    engine::Ref<engine::ui::Button> Yes_L;
    engine::Ref<engine::ui::Button> No_L;
    engine::Ref<engine::ui::Button> Yes_R;
    engine::Ref<engine::ui::Button> No_R;
    engine::Ref<engine::Node> gameOverPanel;
    engine::Ref<engine::Node> starterPanel;
    engine::Ref<engine::ui::CanvasGroup> questionCanvasGroup;
    engine::Ref<engine::ui::Text> CountdownText_L;
    engine::Ref<engine::ui::Text> CountdownText_R;
    engine::Ref<engine::anim::Animator> CountdownAnimator_L;
    engine::Ref<engine::anim::Animator> CountdownAnimator_R;
    engine::Ref<engine::anim::Animator> HuskyAnimator;
    engine::Ref<engine::anim::Animator> DogAnimator;
    engine::Ref<engine::Node> DOG;
    engine::Ref<engine::Node> HUSKY;

private:
    engine::RoutineHandle countdownRoutine;
    duel::QuestionList questions;
    engine::Rng random;
    duel::QuestionRow currentQuestion;
    bool leftAnswered = false;
    bool rightAnswered = false;
    // Counts the games that have ended. A simulated answer remembers the count it was started under and
    // gives no answer once that game is over, so a late answer never adds to a finished score.
    uint32_t endedGames_ = 0;

public:
    void Start() override;
    void LateUpdate() override;
    void fields(engine::serial::Fields& f) override;

    void initGame();
    void refreshUI();
    void LoadCSV();
    void DisplayRandomQuestion();
    void CheckAnswer(bool isYes, bool isLeft);
    engine::Routine SimulateLeftAnswer(float delay);
    engine::Routine StartUnifiedCountdown();
    engine::Routine ResetDogWrongState();
    engine::Routine ResetHuskyWrongState();
    void EndGame();
    void pause();
    void resume();
    void RestartGame();
    void Menu();

private:
    // LoadCSV, and the draw's refill, which does not name the broken rows again.
    void loadBank(duel::SkippedRows skipped);
    // Field i of the row on screen, trimmed; empty when there is no such field.
    std::string trimmedField(size_t i) const;
    engine::Routine resetWrongFlag(engine::Ref<engine::anim::Animator> animator, std::string flag);
};

}  // namespace game
