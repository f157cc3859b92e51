/*
 * Runs a quiz that shows a name and asks for the button whose picture bears it. Start plays the
 * intro through PlayCountdownAnimation, which then gathers the names with nameGet and hands over
 * to InitializeGame to reset the round, bind the buttons and start the clock. Presses go to
 * OnOptionSelected until GameSuccess or GameOver ends the round. An index means the same character
 * in nameList, optionButtons and usedIndexes. RestartGame enters at InitializeGame, without the
 * intro.
 */
#include "game/quiz/name_quiz.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ref_writes.h"
#include "game/menu/menu_return.h"
#include "game/presentation/audio_manager.h"
#include "game/quiz/character_quiz.h"

namespace game {

namespace {

// The intro's length as the log shows it: the shortest decimal that reads back as the same float, so a
// length of 3 reads "3" (not "3.0") and 2.75 reads "2.75", never rounded to fewer digits than it has.
std::string decimal(float value) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart, so a finite value ends with
    // an exact text. 2.75 gives 3, then 2.8, then 2.75, which reads back equal.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace

void AIGameManager2::fields(engine::serial::Fields& f) {
    using engine::serial::FieldKind;
    // nameList has no value until nameGet first runs, so there is no vector to refer to before
    // that. The property then keeps its name and type and yields a default Json.
    f.property("nameList", nameList ? engine::serial::readOnly(engine::serial::makeRef(*nameList))
                                    : engine::serial::readOnlyValue(FieldKind::List, "List<string>",
                                                                    [] { return engine::serial::Json(); }));
    f.field("characterName", characterName, {.required = true});
    f.field("optionButtons", optionButtons, {.header = "选项按钮", .required = true});
    // Read by nothing here (the scene shows right and wrong itself), so a scene may leave them unset.
    f.field("idleAnswerBG", idleAnswerBG);
    f.field("rightAnswerBG", rightAnswerBG);
    f.field("wrongAnswerBG", wrongAnswerBG);
    f.field("backMenuBtn", backMenuBtn, {.required = true});
    f.field("hearts", hearts, {.header = "心", .required = true});
    f.field("lives", lives);
    // No help in this game: nothing binds these, so a scene may leave them out.
    f.field("addHeart", addHeart, {.header = "激励按钮"});
    f.field("addTime", addTime);
    f.field("rightAnswer", rightAnswer);
    f.field("countDown", countDown, {.header = "倒计时", .required = true});
    f.field("countdownTimer", countdownTimer);
    f.field("endingPanel", endingPanel, {.header = "结算面板", .required = true});
    f.field("restarBtn", restarBtn, {.required = true});
    f.field("menuBtn", menuBtn, {.required = true});
    f.field("endingContent", endingContent, {.required = true});
    f.field("countDownAnimator", countDownAnimator, {.header = "倒计时动画", .required = true});
    f.field("soundImage", soundImage, {.required = true});
    f.field("usedIndexes", usedIndexes);
    f.field("currentQuestionIndex", currentQuestionIndex);
    f.method("nameGet", this, &AIGameManager2::nameGet);
    f.method("countDownPlay", this, &AIGameManager2::countDownPlay);
}

std::string AIGameManager2::validate() const {
    if (hearts.size() != quiz::kLives)
        return "hearts must hold 3 icons, one per starting life (has " + std::to_string(hearts.size()) + ")";
    // The names are the pictures' sprite names: a button without a picture would ask for a nameless character.
    for (size_t i = 0; i < optionButtons.size(); ++i) {
        const engine::ui::Button* button = optionButtons[i].get();
        const engine::ui::Image* image = button ? button->image() : nullptr;
        if (!image || !image->sprite)
            return "optionButtons[" + std::to_string(i) + "] shows no picture, so its character has no name";
    }
    return {};
}

void AIGameManager2::Start() {
    // A board built in code (or edited by a scenario) never went through the scene loader's check.
    if (const auto problems = engine::serial::checkFields(*this); !problems.empty()) {
        engine::Log::error("AIGameManager2 on " + node().path() + ": " +
                           engine::serial::describeProblems(kTypeName, problems));
        return;
    }
    StartRoutine(PlayCountdownAnimation());
}

// Lets a scene play the intro again. Each run that finishes its wait calls InitializeGame, so it
// also begins a new round.
void AIGameManager2::countDownPlay() { StartRoutine(PlayCountdownAnimation()); }

engine::Routine AIGameManager2::PlayCountdownAnimation() {
    float length = 0;
    if (auto* animator = countDownAnimator.get()) {
        animator->play("CountdownAnimation");
        // Read after play, so that the length belongs to the state just started. Without an
        // animator it stays 0.
        length = animator->currentStateLength();
    }
    engine::Log::info("动画的时间是" + decimal(length));
    co_await engine::Seconds{length};

    if (auto* name = characterName.get())
        if (auto* label = name->getComponent<engine::ui::Text>()) label->setEnabled(true);
    engine::ui::setActive(soundImage, false);
    // The names come first: SetupQuestion counts nameList, and with none gathered it would take 0
    // of 0 questions as a win.
    nameGet();
    InitializeGame();
    if (auto* animator = countDownAnimator.get()) animator->node().setActive(false);
}

void AIGameManager2::nameGet() {
    if (!nameList) nameList.emplace();
    // The list only grows, to at least one entry per button. A button without a picture keeps the
    // entry it had, which is an empty name on the first run.
    if (nameList->size() < optionButtons.size()) nameList->resize(optionButtons.size());
    for (size_t i = 0; i < optionButtons.size(); ++i) {
        const engine::ui::Button* button = optionButtons[i].get();
        const engine::ui::Image* image = button ? button->image() : nullptr;
        if (image && image->sprite) (*nameList)[i] = image->sprite->name;
    }
}

void AIGameManager2::SetupQuestion() {
    const int count = nameList ? static_cast<int>(nameList->size()) : 0;
    if (static_cast<int>(usedIndexes.size()) >= count) {
        GameSuccess();
        return;
    }
    engine::Log::info(std::to_string(usedIndexes.size()));
    // The size test above leaves drawUnused a free index to find: with 10 names and 9 used, it
    // draws until it hits the last one.
    currentQuestionIndex = quiz::drawUnused(count, usedIndexes);
    usedIndexes.push_back(currentQuestionIndex);
    if (auto* name = characterName.get())
        if (auto* label = name->getComponent<engine::ui::Text>()) label->text = (*nameList)[currentQuestionIndex];
}

void AIGameManager2::OnOptionSelected(ButtonRef selectedButton) {
    // A button outside the list gives -1, which matches no drawn index and is judged wrong.
    const int index = quiz::indexOf(optionButtons, selectedButton);
    if (index == currentQuestionIndex) {
        if (AudioManager::Instance) AudioManager::Instance->PlayRightAnswer();
        engine::ui::setInteractable(optionButtons[index], false);
        SetupQuestion();
        return;
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayWrongAnswer();
    // The icon goes before GameOver brings up the panel, so QuizEndingLook finds no heart lit when
    // the last life is lost.
    quiz::loseLife(lives, hearts);
    if (lives <= 0) GameOver();
}

engine::Routine AIGameManager2::Countdown() {
    // countdownTimer goes in by reference, so the member itself counts down and holds the time
    // left.
    return quiz::runClock(countdownTimer, countDown, [this] { GameOver(); });
}

// The braces make an EndingPanel of references to the two members; it only has to last for this
// call.
void AIGameManager2::GameOver() { quiz::lose(*this, {endingPanel, endingContent}); }

void AIGameManager2::GameSuccess() { quiz::win(*this, {endingPanel, endingContent}, "恭喜你认出了所有山海经神兽!"); }

void AIGameManager2::InitializeGame() {
    lives = quiz::kLives;
    countdownTimer = quiz::kFullTime;
    // Must come before SetupQuestion, which would take a won round's full list as another win.
    usedIndexes.clear();
    currentQuestionIndex = 0;
    quiz::showHearts(hearts);
    for (auto& button : optionButtons) {
        if (auto* b = button.get()) {
            // This method runs again on every restart, so the old listener goes first. With two on
            // a button, one wrong press would cost two lives.
            b->onClick.removeListenersOf(id());
            ButtonRef self = button;
            b->onClick.addListener(engine::Callback::owned(this, [this, self] { OnOptionSelected(self); }));
            b->interactable = true;
        }
    }
    SetupQuestion();
    quiz::showClock(countDown, countdownTimer);

    // However often the game restarts, each of these carries exactly one listener of ours.
    for (const ButtonRef* button : {&menuBtn, &restarBtn, &backMenuBtn})
        if (auto* b = button->get()) b->onClick.removeListenersOf(id());
    auto bind = [this](const ButtonRef& button, void (AIGameManager2::*op)()) {
        if (auto* b = button.get()) b->onClick.addListener(engine::Callback::method(this, op));
    };
    bind(menuBtn, &AIGameManager2::backToMenu);
    bind(restarBtn, &AIGameManager2::RestartGame);
    bind(backMenuBtn, &AIGameManager2::backToMenu);

    // A second intro started from the scene must not leave two clocks running.
    StopRoutine(countdownRoutine_);
    countdownRoutine_ = StartRoutine(Countdown());
    engine::Log::info("游戏重置，生命值为" + std::to_string(lives));
}

void AIGameManager2::RestartGame() {
    engine::ui::setActive(endingPanel, false);
    // Stops the clock and also an intro that is still waiting, which would otherwise reset the new
    // round when its wait ended.
    StopAllRoutines();
    countdownTimer = quiz::kFullTime;
    InitializeGame();
}

void AIGameManager2::backToMenu() { game::returnToMenu(engine()); }

}  // namespace game
