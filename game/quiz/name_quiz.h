// The name quiz: the name of one character as text and a fixed row of picture buttons, one per character;
// button i is always the answer to name i. The names are the names of the sprites on the buttons, read when
// the intro countdown ends. Every name is asked once per game in random order, against three lives and a
// 60-second clock. It gives no help and touches no button's look: the scene shows right and wrong itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/serial/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace game {

class AIGameManager2 : public engine::Component {
    MQ_COMPONENT(AIGameManager2)

public:
    using ButtonRef = engine::Ref<engine::ui::Button>;

    // The members follow the game's own field order, private ones in their places among the public ones.
private:
    // None until the intro ends; then never shorter than the row of buttons.
    std::optional<std::vector<std::string>> nameList;

public:
    engine::Ref<engine::Node> characterName;
    std::vector<ButtonRef> optionButtons;
    engine::SpriteRef idleAnswerBG;
    engine::SpriteRef rightAnswerBG;
    engine::SpriteRef wrongAnswerBG;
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
    engine::Ref<engine::anim::Animator> countDownAnimator;
    engine::Ref<engine::Node> soundImage;

private:
    std::vector<int> usedIndexes;
    int currentQuestionIndex = 0;

public:
    void Start() override;
    void fields(engine::serial::Fields& f) override;
    std::string validate() const override;
    const char* mainField() const override { return "lives"; }

    // Reads the names from the sprites the option buttons show; entry i names the character of button i.
    void nameGet();

private:
    engine::RoutineHandle countdownRoutine_;

    void countDownPlay();
    engine::Routine PlayCountdownAnimation();
    void SetupQuestion();
    void OnOptionSelected(ButtonRef selectedButton);
    engine::Routine Countdown();
    void GameOver();
    void GameSuccess();
    void InitializeGame();
    void RestartGame();
    void backToMenu();
};

}  // namespace game
