// The picture quiz: one character picture at a time and a fixed row of name buttons, one per character;
// button i is always the answer to character i. Every character is asked once per game in random order,
// against three lives and a 60-second clock, with three help buttons (a life, ten seconds, the answer).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game {

class AIGameManager : public engine::Component {
    MQ_COMPONENT(AIGameManager)

public:
    using ButtonRef = engine::Ref<engine::ui::Button>;

    // The members below follow the game's own field order, private ones in their places among the public
    // ones, so that the construction order, the editor and the scene files all read the same list.
private:
    std::vector<engine::SpriteRef> characterList;

public:
    engine::Ref<engine::Node> characterSprite;
    std::vector<ButtonRef> optionButtons;
    std::vector<engine::SpriteRef> defaultAnswerBG;
    std::vector<engine::SpriteRef> rightAnswerBG;
    ButtonRef backMenuBtn;
    std::vector<engine::Ref<engine::ui::Image>> hearts;
    int lives = 3;
    ButtonRef addHeart;
    ButtonRef addTime;
    ButtonRef rightAnswer;
    engine::Ref<engine::ui::Text> countDown;

private:
    float countdownTimer = 60;

public:
    engine::Ref<engine::Node> endingPanel;
    ButtonRef restarBtn;
    ButtonRef menuBtn;
    engine::Ref<engine::ui::Text> endingContent;

private:
    std::vector<int> usedIndexes;
    int currentQuestionIndex = 0;

public:
    void Start() override;
    void fields(engine::serial::Fields& f) override;
    // Refuses a board that could never be played through: the four per-character lists must pair up
    // entry by entry, hold at least one character, and every reference must be set.
    std::string validate() const override;
    const char* mainField() const override { return "lives"; }

private:
    engine::RoutineHandle countdownRoutine_;

    // Every operation is reached only through the buttons wired on the first frame (and the clock), never
    // through a scene binding: none of them is listed for reflection.
    void SetupQuestion();
    void OnOptionSelected(ButtonRef selectedButton);
    engine::Routine Countdown();
    void GameOver();
    void GameSuccess();
    void ResetOptionButtons();
    void AddHeart();
    void AddTime();
    void chooseRightAnswer();
    void InitializeGame();
    void RestartGame();
    void backToMenu();

    void startCountdown();
    // A short bounce or shake of the judged button, where the scene gives it an animator.
    void cue(const ButtonRef& button, const char* trigger);
};

}  // namespace game
