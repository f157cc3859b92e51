/*
 * Runs a quiz that shows one picture at a time and asks for the button with the same index. Start
 * checks the fields, draws the first question, wires the buttons and starts the clock; after that,
 * presses drive OnOptionSelected while Countdown ticks beside them. A round ends in GameSuccess
 * when the indexes are used up, or in GameOver when the lives or the time run out. RestartGame
 * resets lives, clock and used indexes before a new clock starts.
 */
#include "game/quiz/ai_game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_empty.h"
#include "game/presentation/audio_manager.h"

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

void AIGameManager::Start() {
    // A board built in code (or edited by a scenario) never went through the scene loader's check; a quiz that
    // could never be answered is not started at all.
    if (const auto problems = engine::serial::checkFields(*this); !problems.empty()) {
        engine::Log::error("AIGameManager on " + node().path() + ": " + engine::serial::describeProblems(kTypeName, problems));
        return;
    }

    // lives is set here whatever the scene holds, while countdownTimer is left alone: the first
    // round runs for the field's own value, and a restart puts 60 in.
    lives = 3;
    SetupQuestion();

    for (auto& button : optionButtons) {
        if (auto* b = button.get()) {
            // The callback outlives this loop, so it captures a copy of the ref. RestartGame does
            // not come back through Start, so these listeners are added once and serve later
            // rounds too.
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

void AIGameManager::SetupQuestion() {
    const int count = static_cast<int>(characterList.size());
    // This test also keeps the draw below finite: with every index used, no draw could be
    // accepted. With 3 characters and usedIndexes {0, 2}, the loop repeats until it draws 1.
    if (static_cast<int>(usedIndexes.size()) >= count) {
        GameSuccess();
        return;
    }
    auto used = [this](int i) { return std::find(usedIndexes.begin(), usedIndexes.end(), i) != usedIndexes.end(); };
    do {
        currentQuestionIndex = engine::Random::Range(0, count);
    } while (used(currentQuestionIndex));
    usedIndexes.push_back(currentQuestionIndex);

    if (auto* node = characterSprite.get())
        if (auto* image = node->getComponent<engine::ui::Image>()) image->sprite = characterList[currentQuestionIndex];
}

// Judges by position: the pressed button's place in optionButtons against the index of the picture
// shown. A button outside the list gives -1, which no draw produces, so it counts as a wrong
// answer.
void AIGameManager::OnOptionSelected(ButtonRef selectedButton) {
    const auto at = std::find(optionButtons.begin(), optionButtons.end(), selectedButton);
    const int index = at == optionButtons.end() ? -1 : static_cast<int>(at - optionButtons.begin());
    engine::Log::info("现在的选项是" + std::to_string(index));

    if (index == currentQuestionIndex) {
        engine::Log::info("对了");
        if (AudioManager::Instance) AudioManager::Instance->PlayRightAnswer();
        if (auto* button = optionButtons[index].get()) {
            if (auto* image = button->image()) {
                // Start refuses lists of unequal length, so an index that fits optionButtons fits
                // rightAnswerBG too.
                image->sprite = rightAnswerBG[index];
                image->color = engine::Color{1, 1, 1, 1};
            }
            button->interactable = false;
        }
        cue(optionButtons[index], "right");
        SetupQuestion();
        return;
    }

    engine::Log::info("错了");
    if (AudioManager::Instance) AudioManager::Instance->PlayWrongAnswer();
    cue(selectedButton, "wrong");
    // Counting down first makes lives the index of the icon to hide: 3 becomes 2 and hearts[2]
    // goes, and the last life takes hearts[0].
    --lives;
    if (lives >= 0 && lives < static_cast<int>(hearts.size()))
        engine::ui::setEnabled(hearts[lives], false);
    if (lives <= 0) GameOver();
}

engine::Routine AIGameManager::Countdown() {
    // The loop reads the field itself on each pass. A start of 2.5 shows 3 S, 2 S and 1 S, then
    // reaches -0.5 and ends, so a fraction lasts a whole second.
    while (countdownTimer > 0) {
        showTimeLeft();
        co_await engine::Seconds{1};
        countdownTimer -= 1;
    }
    // The label is left at its last value (1 S): the ending panel takes over from here.
    GameOver();
}

void AIGameManager::GameOver() {
    engine::Log::info("Game Over");
    // When the lives ran out first, this keeps the clock from reaching zero later and ending the
    // round a second time.
    StopAllRoutines();
    // The text goes in before the panel comes up, because QuizEndingLook reads it at that moment
    // to choose what to show.
    engine::ui::setText(endingContent, "别灰心，再试试看吧!");
    engine::ui::setActive(endingPanel, true);
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

void AIGameManager::GameSuccess() {
    engine::Log::info("Game Success");
    engine::ui::setText(endingContent, "恭喜你认出了所有山海经人物!");
    engine::ui::setActive(endingPanel, true);
    StopAllRoutines();
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

void AIGameManager::ResetOptionButtons() {
    for (size_t i = 0; i < optionButtons.size(); ++i)
        if (auto* button = optionButtons[i].get())
            if (auto* image = button->image())
                image->sprite = i < defaultAnswerBG.size() ? defaultAnswerBG[i] : nullptr;
}

void AIGameManager::AddHeart() {
    // lives is also the index of the first hidden icon: with 2 left, hearts[2] comes back and
    // lives becomes 3. With all 3 left the index lies past the list, and nothing is added.
    if (lives >= 0 && lives < static_cast<int>(hearts.size())) {
        engine::ui::setEnabled(hearts[lives], true);
        ++lives;
    }
}

void AIGameManager::AddTime() {
    // The old clock stops first, or two routines would each take seconds off countdownTimer. The
    // sum is capped at 60, so 45 becomes 55 and 55 becomes 60. The new clock begins with a full
    // second's wait.
    StopRoutine(countdownRoutine_);
    countdownTimer = std::min(countdownTimer + 10.0f, 60.0f);
    startCountdown();
}

void AIGameManager::chooseRightAnswer() {
    if (currentQuestionIndex < 0 || currentQuestionIndex >= static_cast<int>(optionButtons.size())) return;
    // Takes the same path as a press, so the sound, the locked button and the next question follow
    // as usual.
    OnOptionSelected(optionButtons[currentQuestionIndex]);
}

void AIGameManager::InitializeGame() {
    lives = 3;
    countdownTimer = 60;
    // Cleared before SetupQuestion, which would otherwise take the full list of a won round as
    // another win.
    usedIndexes.clear();
    currentQuestionIndex = 0;
    for (auto& heart : hearts) engine::ui::setEnabled(heart, true);
    for (auto& button : optionButtons) engine::ui::setInteractable(button, true);
    SetupQuestion();
    showTimeLeft();
}

void AIGameManager::RestartGame() {
    engine::ui::setActive(endingPanel, false);
    ResetOptionButtons();
    StopAllRoutines();
    countdownTimer = 60;
    InitializeGame();
    startCountdown();
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
}

void AIGameManager::backToMenu() {
    if (AdEmpty::Instance) AdEmpty::Instance->SetPortrait();
    engine().scenes().LoadScene("Init");
    // Asked for while this scene still stands: the load itself only happens at the end of the frame.
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowNative(true);
}

void AIGameManager::startCountdown() { countdownRoutine_ = StartRoutine(Countdown()); }

void AIGameManager::showTimeLeft() {
    engine::ui::setText(countDown, std::to_string(static_cast<int>(std::ceil(countdownTimer))) + " S");
}

void AIGameManager::cue(const ButtonRef& button, const char* trigger) {
    // Decoration only: it neither waits nor touches what the judgement set (the animation keeps the white of a
    // right answer and ends where it began).
    if (auto* b = button.get())
        if (auto* animator = b->node().getComponent<engine::anim::Animator>()) animator->setTrigger(trigger);
}
