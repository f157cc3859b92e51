/*
 * Runs one game from the first question to a win or a loss. Start checks the fields, draws a
 * question, wires the buttons and starts the clock; after that, presses and the clock drive
 * everything. OnOptionSelected compares the pressed button's place in the row with
 * currentQuestionIndex: a match draws the next question, a miss costs a life. A draw that finds
 * usedIndexes full ends the game in success, while running out of lives or time ends it in
 * GameOver. RestartGame resets this shared state before it draws again.
 */
#include "game/quiz/picture_quiz.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_service.h"
#include "game/menu/menu_return.h"
#include "game/presentation/audio_manager.h"
#include "game/quiz/character_quiz.h"

namespace game {

void AIGameManager::fields(engine::serial::Fields& f) {
    f.field("characterList", characterList, {.header = "角色图片", .required = true});
    f.field("characterSprite", characterSprite, {.required = true});
    f.field("optionButtons", optionButtons, {.header = "选项按钮", .required = true});
    f.field("defaultAnswerBG", defaultAnswerBG, {.required = true});
    f.field("rightAnswerBG", rightAnswerBG, {.required = true});
    f.field("backMenuBtn", backMenuBtn, {.required = true});
    f.field("hearts", hearts, {.header = "心", .required = true});
    f.field("lives", lives);
    f.field("addHeart", addHeart, {.header = "激励按钮", .required = true});
    f.field("addTime", addTime, {.required = true});
    f.field("rightAnswer", rightAnswer, {.required = true});
    f.field("countDown", countDown, {.header = "倒计时", .required = true});
    f.field("countdownTimer", countdownTimer);
    f.field("endingPanel", endingPanel, {.header = "结算面板", .required = true});
    f.field("restarBtn", restarBtn, {.required = true});
    f.field("menuBtn", menuBtn, {.required = true});
    f.field("endingContent", endingContent, {.required = true});
    // Start does not clear this list, so entries loaded here count as already asked until a
    // restart.
    f.field("usedIndexes", usedIndexes);
    f.field("currentQuestionIndex", currentQuestionIndex);
    // Entry i of each belongs to character i: the right answer to a picture is always its own button.
    f.sameLength({"characterList", "optionButtons", "defaultAnswerBG", "rightAnswerBG"});
}

std::string AIGameManager::validate() const {
    // One icon per starting life: lives can never rise above the icons there are to show them.
    if (hearts.size() != 3)
        return "hearts must hold 3 icons, one per starting life (has " + std::to_string(hearts.size()) + ")";
    return {};
}

// Sets lives but leaves countdownTimer alone, so the first game runs on the field's value and a
// restarted one on quiz::kFullTime.
void AIGameManager::Start() {
    // A board built in code (or edited by a scenario) never went through the scene loader's check; a quiz that
    // could never be answered is not started at all.
    if (const auto problems = engine::serial::checkFields(*this); !problems.empty()) {
        engine::Log::error("AIGameManager on " + node().path() + ": " +
                           engine::serial::describeProblems(kTypeName, problems));
        return;
    }

    lives = quiz::kLives;
    SetupQuestion();

    for (auto& button : optionButtons) {
        if (auto* b = button.get()) {
            // The listener outlives this loop, so it captures its own copy of the reference
            // instead of the loop variable.
            ButtonRef self = button;
            b->onClick.addListener(engine::Callback::owned(this, [this, self] { OnOptionSelected(self); }));
        }
    }
    auto wire = [this](const ButtonRef& button, void (AIGameManager::*op)()) {
        if (auto* b = button.get()) b->onClick.addListener(engine::Callback::method(this, op));
    };
    wire(addHeart, &AIGameManager::AddHeart);
    wire(addTime, &AIGameManager::AddTime);
    wire(rightAnswer, &AIGameManager::chooseRightAnswer);
    wire(restarBtn, &AIGameManager::RestartGame);
    wire(menuBtn, &AIGameManager::backToMenu);
    wire(backMenuBtn, &AIGameManager::backToMenu);

    startCountdown();
}

// The size of usedIndexes decides whether the game is won. With 3 characters and two of them used,
// 2 is below 3 and the last one is drawn; the next call finds 3 and goes to GameSuccess without
// touching the picture.
void AIGameManager::SetupQuestion() {
    const int count = static_cast<int>(characterList.size());
    if (static_cast<int>(usedIndexes.size()) >= count) {
        GameSuccess();
        return;
    }
    currentQuestionIndex = quiz::drawUnused(count, usedIndexes);
    // Recorded as soon as it is drawn, not when it is answered, so the following draw already
    // excludes it.
    usedIndexes.push_back(currentQuestionIndex);

    if (auto* node = characterSprite.get())
        if (auto* image = node->getComponent<engine::ui::Image>()) image->sprite = characterList[currentQuestionIndex];
}

void AIGameManager::OnOptionSelected(ButtonRef selectedButton) {
    const int index = quiz::indexOf(optionButtons, selectedButton);
    engine::Log::info("现在的选项是" + std::to_string(index));

    // Comparing positions is the whole judgement, because the lists pair up entry by entry. After
    // a match the same index also picks this button's entry in rightAnswerBG.
    if (index == currentQuestionIndex) {
        engine::Log::info("对了");
        if (AudioManager::Instance) AudioManager::Instance->PlayRightAnswer();
        if (auto* button = optionButtons[index].get()) {
            if (auto* image = button->image()) {
                image->sprite = rightAnswerBG[index];
                image->color = engine::Color{1, 1, 1, 1};
            }
            // This character is not asked again in this game, so its button is no longer needed;
            // InitializeGame makes it pressable again.
            button->interactable = false;
        }
        cue(optionButtons[index], "right");
        SetupQuestion();
        return;
    }

    engine::Log::info("错了");
    if (AudioManager::Instance) AudioManager::Instance->PlayWrongAnswer();
    cue(selectedButton, "wrong");
    // A miss draws no new question and leaves the pressed button enabled, so the player tries the
    // same picture again with one life less.
    quiz::loseLife(lives, hearts);
    if (lives <= 0) GameOver();
}

// The remaining time lives in countdownTimer, not in the routine alone: AddTime and RestartGame
// stop the clock, change the field and start a new routine from it.
engine::Routine AIGameManager::Countdown() {
    return quiz::runClock(countdownTimer, countDown, [this] { GameOver(); });
}

void AIGameManager::GameOver() { quiz::lose(*this, {endingPanel, endingContent}); }

void AIGameManager::GameSuccess() { quiz::win(*this, {endingPanel, endingContent}, "恭喜你认出了所有山海经人物!"); }

// Puts back the sprites only; whether the buttons can be pressed is restored separately in
// InitializeGame.
void AIGameManager::ResetOptionButtons() {
    for (size_t i = 0; i < optionButtons.size(); ++i)
        if (auto* button = optionButtons[i].get())
            if (auto* image = button->image())
                image->sprite = i < defaultAnswerBG.size() ? defaultAnswerBG[i] : nullptr;
}

// The old count is the index of the icon to show, so the icon is enabled before lives goes up.
// With 2 lives and 3 icons, hearts[2] is shown and lives becomes 3; another call then fails the
// range test and does nothing.
void AIGameManager::AddHeart() {
    if (lives >= 0 && lives < static_cast<int>(hearts.size())) {
        engine::ui::setEnabled(hearts[lives], true);
        ++lives;
    }
}

// The running clock is stopped first, otherwise two routines would count at once. The sum is
// capped at quiz::kFullTime: with a cap of 60, 45 seconds become 55, but 55 become 60.
void AIGameManager::AddTime() {
    StopRoutine(countdownRoutine_);
    countdownTimer = std::min(countdownTimer + 10.0f, quiz::kFullTime);
    startCountdown();
}

// Goes through the same path as a press by the player, so the sound, the sprite, the disabled
// button and the next question all follow from it.
void AIGameManager::chooseRightAnswer() {
    if (currentQuestionIndex < 0 || currentQuestionIndex >= static_cast<int>(optionButtons.size())) return;
    OnOptionSelected(optionButtons[currentQuestionIndex]);
}

void AIGameManager::InitializeGame() {
    lives = quiz::kLives;
    countdownTimer = quiz::kFullTime;
    // Must come before SetupQuestion: after a won game the list is full, and the draw would end
    // the new game at once.
    usedIndexes.clear();
    currentQuestionIndex = 0;
    quiz::showHearts(hearts);
    for (auto& button : optionButtons) engine::ui::setInteractable(button, true);
    SetupQuestion();
    quiz::showClock(countDown, countdownTimer);
}

// Old routines are stopped before the new clock starts; in the other order StopAllRoutines would
// end the new clock too.
void AIGameManager::RestartGame() {
    engine::ui::setActive(endingPanel, false);
    ResetOptionButtons();
    StopAllRoutines();
    countdownTimer = quiz::kFullTime;
    InitializeGame();
    startCountdown();
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
}

void AIGameManager::backToMenu() { game::returnToMenu(engine()); }

// Keeps the handle AddTime needs to stop the clock. A clock still running must be stopped before
// this call, since its handle is overwritten.
void AIGameManager::startCountdown() { countdownRoutine_ = StartRoutine(Countdown()); }

void AIGameManager::cue(const ButtonRef& button, const char* trigger) {
    // Decoration only: it neither waits nor touches what the judgement set (the animation keeps the white of a
    // right answer and ends where it began).
    if (auto* b = button.get())
        if (auto* animator = b->node().getComponent<engine::anim::Animator>()) animator->setTrigger(trigger);
}

}  // namespace game
