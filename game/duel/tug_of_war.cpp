/*
 * Plays the four-option duel as a chain of routines. DisplayRandomQuestion is the hub: it draws a
 * row, stops the routines of the row before, and starts the simulated answer, the clock and the
 * fade-in. An answer on the right goes through CheckAnswer to PlayAnimationAndProceed, which shows
 * the right option, waits, and then ends the game or returns to the hub; a timeout returns there
 * from StartCountdown. A left answer only scores. The button pictures are saved at Start, because
 * a simulated pick changes one and the next row has to put it back.
 */
#include "game/duel/tug_of_war.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_service.h"
#include "game/duel/duel_kit.h"
#include "game/menu/menu_return.h"
#include "game/presentation/audio_manager.h"

namespace game {

using engine::Color;
using engine::Log;
using engine::anim::resetTrigger;
using engine::anim::setBool;
using engine::anim::setTrigger;
using engine::ui::Button;
using engine::ui::setActive;
using engine::ui::setColor;
using engine::ui::setInteractable;
using engine::ui::setLocalX;
using engine::ui::setText;

namespace {

constexpr int kCountdownSeconds = 10;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTimeoutShowSeconds = 2;
constexpr float kAfterAnimationSeconds = 1;
constexpr const char* kQuestionFile = "Question/Ques2.csv";
// Shared by the option texts and the countdown label, so a change here recolours both.
constexpr const char* kOptionColor = "#874E32";
// The right option's letter follows the question and options A to D.
constexpr size_t kAnswerField = 5;
// Where the marker stands within its parent: towards the left when the left leads, in the middle at a tie.
constexpr float kLeftAheadX = 75;
constexpr float kTiedX = 131;
constexpr float kRightAheadX = 187;

const Color kRightGreen = Color::rgb255(15, 227, 128);

constexpr duel::Words kLeftWins{"不要灰心", "驽马十驾,功在不舍!坚持学习，就是胜利！", "左侧玩家获胜！"};
constexpr duel::Words kRightWins{"你真是太棒啦", "恭喜你赢得了比赛！坚持阅读会达成非凡的成就哦！", "右侧玩家获胜！"};

}  // namespace

// --- life cycle ------------------------------------------------------------------------------------------

void QuizManager2::Start() {
    setActive(starterPanel, true);
    // Must happen while the buttons still show their own pictures. Saved after a simulated pick,
    // the pressed picture would become the one that ResetButtonSprites puts back.
    SaveInitialSprites();
}

// To be run once: the listeners added below stay for later games, and adding them again would make
// one click count as two answers. RestartGame begins a further game without touching them.
void QuizManager2::initGame() {
    setActive(starterPanel, false);
    LoadCSV();
    DisplayRandomQuestion();
    // Has to follow the draw, whose EnableButtons(true) switches on the buttons of both sides;
    // placed before it, this line would have no effect.
    for (const auto* button : {&LA, &LB, &LC, &LD}) setInteractable(*button, false);
    const std::array<std::pair<engine::Ref<Button>*, char>, 4> right = {
        {{&RA, 'A'}, {&RB, 'B'}, {&RC, 'C'}, {&RD, 'D'}}};
    for (const auto& [button, option] : right)
        if (auto* b = button->get()) {
            // A copy of the letter: clang 14 (the browser build's compiler) cannot capture a structured binding.
            const char letter = option;
            b->onClick.addListener(engine::Callback::owned(this, [this, letter] { CheckAnswer(letter, false); }));
        }
    if (auto* s = LeftProgressBar.get()) s->setValue(0);
    if (auto* s = RightProgressBar.get()) s->setValue(0);
}

// --- button pictures -------------------------------------------------------------------------------------

void QuizManager2::SaveInitialSprites() {
    for (const auto* button : {&LA, &LB, &LC, &LD, &RA, &RB, &RC, &RD}) SaveInitialSprite(button->get());
}

void QuizManager2::SaveInitialSprite(Button* button) {
    if (!button) return;
    const uint64_t key = button->id().packed();
    // A button without an Image gets a state entry but no sprite entry. Saving again overwrites
    // what was kept under the same id.
    if (auto* image = button->node().getComponent<engine::ui::Image>()) initialSprites[key] = image->sprite;
    initialSpriteStates[key] = button->spriteState;
}

void QuizManager2::ResetButtonSprites() {
    for (const auto* button : {&LA, &LB, &LC, &LD, &RA, &RB, &RC, &RD}) ResetButtonSprite(button->get());
}

void QuizManager2::ResetButtonSprite(Button* button) {
    if (!button) return;
    const uint64_t key = button->id().packed();
    const auto sprite = initialSprites.find(key);
    // No entry means that nothing was saved yet or that the button had no Image; its picture and
    // its state are then both left as they are.
    if (sprite == initialSprites.end()) return;
    if (auto* image = button->node().getComponent<engine::ui::Image>()) image->sprite = sprite->second;
    // The entry is there whenever the sprite's is, since SaveInitialSprite writes the state on
    // each pass that writes a sprite. The brackets therefore do not add an empty state here.
    button->spriteState = initialSpriteStates[key];
}

// --- the bank --------------------------------------------------------------------------------------------

void QuizManager2::LoadCSV() { loadBank(duel::SkippedRows::Warn); }

void QuizManager2::loadBank(duel::SkippedRows skipped) {
    auto& assets = engine().assets();
    std::optional<duel::BankFile> bank;
    std::string source;
    // The branch also settles the name in source, which later stands in the warnings about broken
    // rows. In the device's form the part before the exclamation mark names the archive, and the
    // part after it the entry inside.
    if (engine().runtimePlatform() == engine::RuntimePlatform::AndroidDevice) {
        // On the device the packaged assets lie inside the installed archive, which only the URL reader opens.
        source = "jar:file://" + assets.archivePath() + "!/assets/" + kQuestionFile;
        bank = duel::readBankThroughUrl(assets, source);
    } else {
        source = duel::joinAssetPath(assets.streamingAssetsPath(), kQuestionFile);
        bank = duel::readBankFile(assets, source);
    }
    // A failed read gives an empty list, not the rows of an earlier load. It is logged as 0
    // questions, and the draw ends the game if its own reload brings nothing either.
    questions = bank ? duel::buildQuestionList(*bank, duel::fourOptionRows(), source, skipped) : duel::QuestionList{};
    Log::info("Loaded " + std::to_string(questions.size()) + " questions from CSV.");
}

// Only the first character counts, so a field of "C" plus a carriage return still gives C. The
// null character matches no option: nobody scores on it and no option is highlighted.
char QuizManager2::answerLetter() const {
    // Rows reach the screen only with a non-empty answer field (the bank skips the others).
    return currentQuestion.size() > kAnswerField && !currentQuestion[kAnswerField].empty()
               ? currentQuestion[kAnswerField][0]
               : '\0';
}

// --- a new question --------------------------------------------------------------------------------------

void QuizManager2::DisplayRandomQuestion() {
    // Set ahead of the draw, so it also holds when no row is found and the game ends here.
    setBool(CountdownAnimator, "CountdownFinalThreeEnd", true);
    if (!duel::drawQuestion(questions, random, currentQuestion, [this] { loadBank(duel::SkippedRows::Quiet); })) {
        EndGame();
        return;
    }
    over_ = false;
    // Counts the rows shown, answered or not. It goes up before FadeInQuestion starts, because
    // that routine writes it in front of the question, as in "3. ".
    ++questionCount;
    ResetOptionColors();
    leftAnswered = false;
    rightAnswered = false;
    // The clock, a fade still running, simulated answers still waiting, and the routine that brought us here
    // (the answer animation's or the timeout's, which have nothing left to do).
    StopAllRoutines();
    ResetButtonSprites();
    EnableButtons(true);
    // Started after StopAllRoutines, which would otherwise end these three as well. Clock and fade
    // begin together and the buttons are already on, so the half second of fading is part of the
    // ten and the player may answer during it.
    StartRoutine(SimulateLeftAnswer(-1));
    StartRoutine(StartCountdown());
    StartRoutine(FadeInQuestion());
}

// Takes back the green that HighlightCorrectAnswer left on one option. The fade then changes only
// the alpha of the colour set here.
void QuizManager2::ResetOptionColors() {
    const std::optional<Color> base = Color::parseHtml(kOptionColor);
    if (!base) {
        Log::error("Invalid color string");
        return;
    }
    for (const auto* option : {&OptionA, &OptionB, &OptionC, &OptionD}) setColor(*option, *base);
}

engine::Routine QuizManager2::FadeInQuestion() {
    float elapsed = 0;
    // A fade cut off by the next row leaves the label partly transparent, so the alpha found here
    // cannot be relied on. Start and target are therefore both built from this colour with an
    // alpha of their own.
    const Color base = QuestionText ? QuestionText->color : Color::white();
    const Color target = base.withAlpha(1);
    setColor(QuestionText, base.withAlpha(0));
    const std::array<const engine::Ref<engine::ui::Text>*, 4> options = {&OptionA, &OptionB, &OptionC, &OptionD};
    for (const auto* option : options)
        if (auto* t = option->get()) t->color = t->color.withAlpha(0);
    const auto field = [this](size_t i) { return i < currentQuestion.size() ? currentQuestion[i] : std::string(); };
    // Written while the labels are at alpha 0, so the new texts do not flash up before the fade. A
    // field the row lacks shows as an empty text behind its letter.
    setText(QuestionText, std::to_string(questionCount) + ". " + field(0));
    setText(OptionA, "A. " + field(1));
    setText(OptionB, "B. " + field(2));
    setText(OptionC, "C. " + field(3));
    setText(OptionD, "D. " + field(4));
    // The first pass runs at t = 0, and 0.125 seconds later t is 0.25. Time is added after each
    // wait, so t stays within 0 to 1 inside the loop.
    while (elapsed <= kFadeSeconds) {
        const float t = elapsed / kFadeSeconds;
        setColor(QuestionText, Color::lerp(base.withAlpha(0), target, t));
        // Read anew each frame: a colour set meanwhile (the right option's green) fades in with the rest.
        for (const auto* option : options)
            if (auto* text = option->get())
                text->color = Color::lerp(text->color.withAlpha(0), text->color.withAlpha(1), t);
        co_await engine::NextFrame{};
        elapsed += engine().time().deltaTime();
    }
    // The loop seldom ends exactly at t = 1: if elapsed goes from 0.48 to 0.52, the last pass drew
    // alpha 0.96. These lines bring the texts to full alpha.
    setColor(QuestionText, target);
    for (const auto* option : options)
        if (auto* t = option->get()) t->color = t->color.withAlpha(1);
}

engine::Routine QuizManager2::StartCountdown() {
    const std::optional<Color> parsed = Color::parseHtml(kOptionColor);
    if (!parsed) Log::error("Invalid color string");
    // If the colour string cannot be read, the label keeps the colour it has; without a label,
    // black stands in so that the countdown still gets a value.
    const Color base = parsed.value_or(CountdownText ? CountdownText->color : Color::black());
    setColor(CountdownText, base);
    setBool(CountdownAnimator, "CountdownFinalThreeEnd", true);
    // Shows 10 down to 1 for a second each. An answer on the right does not stop this loop; it
    // counts on behind the answer animation until the next draw ends it.
    for (int t = kCountdownSeconds; t > 0; --t) {
        duel::showCountdown(t, {CountdownText.get()}, {&CountdownAnimator}, base);
        co_await engine::Seconds{1};
    }
    // The right player has answered: the answer animation moves on, and the label keeps showing 1.
    if (rightAnswered) co_return;
    setText(CountdownText, "0");
    HighlightCorrectAnswer(answerLetter());
    // Off before the wait, so that a click in the two seconds that follow cannot answer a row
    // whose solution is already green.
    EnableButtons(false);
    // With the ten seconds of the clock, a row without an answer on the right takes about twelve
    // seconds in all.
    co_await engine::Seconds{kTimeoutShowSeconds};
    DisplayRandomQuestion();
}

// --- answers ---------------------------------------------------------------------------------------------

engine::Routine QuizManager2::SimulateLeftAnswer(float delay) {
    const uint32_t game = endedGames_;
    co_await engine::Seconds{duel::simulatedDelay(delay)};
    // Whatever row is on screen now is the one answered, not the row this wait began on.
    if (leftAnswered || game != endedGames_) co_return;
    Log::info("Simulating left answer...");
    const char right = answerLetter();
    char choice = right;
    // Below 0.5 the right letter stays. Otherwise the pick comes from the other three: with B
    // right, the choice is among A, C and D.
    if (engine::Random::value() >= 0.5f) {
        std::vector<char> wrong;
        for (char letter : {'A', 'B', 'C', 'D'})
            if (letter != right) wrong.push_back(letter);
        choice = wrong[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(wrong.size())))];
    }
    if (Button* b = GetButtonByOption(choice, true)) {
        // The pick shows as its button held down, until the next row puts the saved picture back.
        if (auto* image = b->image()) image->sprite = b->spriteState.pressedSprite;
        // This runs whatever is attached to the left button, while the point is given by the
        // CheckAnswer call below. A listener that scored as well would count the answer twice.
        b->onClick.invoke();
    }
    CheckAnswer(choice, true);
}

void QuizManager2::CheckAnswer(char option, bool isLeft) {
    // The simulated player has not answered yet, so another answer is started with 0 in place of
    // -1. If the earlier wait ends on the same row too, leftAnswered turns it away.
    if (!isLeft && !leftAnswered) StartRoutine(SimulateLeftAnswer(0));
    const char correct = answerLetter();
    if (isLeft) {
        if (option == correct) {
            ++SL;
            refreshUI();
            Log::info("左侧对");
        } else {
            Log::info("左侧错");
        }
        // A left answer stops here: it starts no animation, leaves the buttons alone and draws no
        // row. The test for a winner is in PlayAnimationAndProceed, which is started for answers
        // on the right.
        leftAnswered = true;
        return;
    }
    const char* trigger = "wrong";
    if (option == correct) {
        ++SR;
        refreshUI();
        if (AudioManager::Instance) AudioManager::Instance->PlayRightAnswer();
        Log::info("右侧对");
        trigger = "right";
    } else {
        if (AudioManager::Instance) AudioManager::Instance->PlayWrongAnswer();
        Log::info("右侧错");
    }
    StartRoutine(PlayAnimationAndProceed(trigger, correct));
    // Tells StartCountdown, should it reach its end during the animation, not to treat the row as
    // timed out and draw a second time.
    rightAnswered = true;
    // This is what limits the right player to one answer a row. CheckAnswer does not test
    // rightAnswered itself, so buttons left on would let a second click score again.
    EnableButtons(false);
}

engine::Routine QuizManager2::PlayAnimationAndProceed(std::string triggerName, char correctAnswer) {
    HighlightCorrectAnswer(correctAnswer);
    // Both are cleared first, so that a trigger still pending from an earlier row cannot fire
    // along with the new one.
    resetTrigger(AnswerAnimator, "right");
    resetTrigger(AnswerAnimator, "wrong");
    setTrigger(AnswerAnimator, triggerName);
    // Read in the frame of the answer: the animator has not switched yet, so this is the state that was
    // playing when the answer came.
    const float length = AnswerAnimator ? AnswerAnimator->currentStateLength() : 0.0f;
    co_await engine::Seconds{length};
    co_await engine::Seconds{kAfterAnimationSeconds};
    // Tested after the waits, so a left point that came in during the animation counts too. A
    // state of 1.5 seconds puts this test 2.5 seconds after the answer.
    if (const duel::Side side = duel::winner(SL, SR); side != duel::Side::None) {
        duel::showWinner({gameOverPanel, resultText, contentText}, side == duel::Side::Left ? kLeftWins : kRightWins);
        EndGame();
    } else {
        DisplayRandomQuestion();
    }
}

void QuizManager2::HighlightCorrectAnswer(char correctAnswer) {
    const engine::Ref<engine::ui::Text>* option = correctAnswer == 'A'   ? &OptionA
                                                  : correctAnswer == 'B' ? &OptionB
                                                  : correctAnswer == 'C' ? &OptionC
                                                  : correctAnswer == 'D' ? &OptionD
                                                                         : nullptr;
    // A letter outside A to D selects no label, and no colour changes. The green stays until the
    // next draw resets the options.
    if (option) setColor(*option, kRightGreen);
}

// Returns null for a letter without a button, and also when the reference itself is empty, so
// callers have to test the result as SimulateLeftAnswer does.
Button* QuizManager2::GetButtonByOption(char option, bool isLeft) {
    switch (option) {
        case 'A':
            return (isLeft ? LA : RA).get();
        case 'B':
            return (isLeft ? LB : RB).get();
        case 'C':
            return (isLeft ? LC : RC).get();
        case 'D':
            return (isLeft ? LD : RD).get();
        default:
            return nullptr;
    }
}

void QuizManager2::EnableButtons(bool enable) {
    for (const auto* button : {&RA, &RB, &RC, &RD, &LA, &LB, &LC, &LD}) setInteractable(*button, enable);
}

// --- the board -------------------------------------------------------------------------------------------

void QuizManager2::refreshUI() {
    setText(Score_L, std::to_string(SL));
    setText(Score_R, std::to_string(SR));
    // The bars receive the points themselves, not a share of the points needed to win.
    if (auto* s = LeftProgressBar.get()) s->setValue(static_cast<float>(SL));
    if (auto* s = RightProgressBar.get()) s->setValue(static_cast<float>(SR));
    // Only who leads matters, not by how much: 1 to 0 and 4 to 0 both put the marker at 75. The
    // tied place, 131, is 56 away from either end.
    setLocalX(tugWar, SL > SR ? kLeftAheadX : SL == SR ? kTiedX : kRightAheadX);
}

// Pauses by itself, so its callers need not. The changed count makes a simulated answer still
// waiting give up, and over_ stays set until the next row is drawn.
void QuizManager2::EndGame() {
    pause();
    EnableButtons(false);
    over_ = true;
    duel::endRound(endedGames_);
}

void QuizManager2::pause() { duel::pause(engine()); }

void QuizManager2::resume() { duel::resume(engine()); }

void QuizManager2::RestartGame() {
    setActive(gameOverPanel, false);
    // EndGame stopped game time. It is set running before the draw and not after, because a draw
    // without a row ends the game again and that pause has to last.
    engine().time().setTimeScale(1);
    SL = 0;
    SR = 0;
    refreshUI();
    LoadCSV();
    EnableButtons(true);
    // Comes after EnableButtons(true) for the same reason: if the bank is empty, the draw switches
    // the buttons off, and they must stay off.
    DisplayRandomQuestion();
}

void QuizManager2::Menu() {
    // With no row in the bank the restart ends the game again and stops game time; the way back runs it again.
    RestartGame();
    game::returnToMenu(engine());
}

// --- reflection ------------------------------------------------------------------------------------------

void QuizManager2::fields(engine::serial::Fields& f) {
    using engine::serial::FieldKind;
    using engine::serial::Json;
    f.field("QuestionText", QuestionText, {.header = "题目", .tooltip = "带题号的题目", .required = true});
    f.field("Score_L", Score_L, {.header = "得分", .tooltip = "左侧（小狗）的得分", .required = true});
    f.field("Score_R", Score_R, {.tooltip = "右侧（哈士奇）的得分", .required = true});
    f.field("LeftProgressBar", LeftProgressBar, {.tooltip = "随左侧得分变化", .required = true});
    f.field("RightProgressBar", RightProgressBar, {.tooltip = "随右侧得分变化", .required = true});
    f.field("SL", SL);
    f.field("SR", SR);
    f.field("CountdownText", CountdownText, {.header = "倒计时", .required = true});
    f.field("CountdownAnimator", CountdownAnimator, {.required = true});
    f.field("LA", LA, {.header = "按钮", .tooltip = "左侧由程序作答", .required = true});
    f.field("LB", LB, {.required = true});
    f.field("LC", LC, {.required = true});
    f.field("LD", LD, {.required = true});
    f.field("RA", RA, {.required = true});
    f.field("RB", RB, {.required = true});
    f.field("RC", RC, {.required = true});
    f.field("RD", RD, {.required = true});
    f.field("OptionA", OptionA, {.header = "选项", .required = true});
    f.field("OptionB", OptionB, {.required = true});
    f.field("OptionC", OptionC, {.required = true});
    f.field("OptionD", OptionD, {.required = true});
    f.field("resultText", resultText, {.header = "结束面板", .tooltip = "结束面板的标题", .required = true});
    f.field("contentText", contentText, {.tooltip = "结束面板的正文", .required = true});
    f.field("gameOverPanel", gameOverPanel, {.header = "面板", .required = true});
    f.field("starterPanel", starterPanel, {.required = true});
    f.field("AnswerAnimator", AnswerAnimator,
            {.header = "动画", .tooltip = "答题动画：right、wrong", .required = true});
    f.field("questions", questions);
    f.property("random", engine::serial::readOnlyValue(FieldKind::String, "Random", [] { return Json("Random"); }));
    f.field("currentQuestion", currentQuestion);
    f.field("leftAnswered", leftAnswered);
    f.field("rightAnswered", rightAnswered);
    f.field("questionCount", questionCount);
    f.field("tugWar", tugWar, {.header = "拔河", .tooltip = "绳子上的标记", .required = true});
    // A picture is shown by its name, and an empty reference as an empty value.
    const auto spriteName = [](const engine::SpriteRef& s) { return s ? Json(s->name) : Json(); };
    // The two lists carry names without the button ids they are stored under, and of each saved
    // state only the pressed picture is listed. Both are read-only, so the saved pictures cannot
    // be changed from here.
    f.property("initialSprites",
               engine::serial::readOnlyValue(FieldKind::List, "Dictionary<Button,Sprite>", [this, spriteName] {
                   Json a = Json::array();
                   for (const auto& [id, sprite] : initialSprites) a.push_back(spriteName(sprite));
                   return a;
               }));
    f.property("initialSpriteStates",
               engine::serial::readOnlyValue(FieldKind::List, "Dictionary<Button,SpriteState>", [this, spriteName] {
                   Json a = Json::array();
                   for (const auto& [id, state] : initialSpriteStates) a.push_back(spriteName(state.pressedSprite));
                   return a;
               }));

    // The routines are not registered, nor are over_ and the count of ended games; they follow
    // from the calls listed here.
    f.method("initGame", this, &QuizManager2::initGame);
    f.method("SaveInitialSprites", this, &QuizManager2::SaveInitialSprites);
    f.method("ResetButtonSprites", this, &QuizManager2::ResetButtonSprites);
    f.method("LoadCSV", this, &QuizManager2::LoadCSV);
    f.method("DisplayRandomQuestion", this, &QuizManager2::DisplayRandomQuestion);
    f.method("ResetOptionColors", this, &QuizManager2::ResetOptionColors);
    f.wiredMethod("CheckAnswer", this, &QuizManager2::CheckAnswer);
    f.method("HighlightCorrectAnswer", this, &QuizManager2::HighlightCorrectAnswer);
    f.method("EnableButtons", this, &QuizManager2::EnableButtons);
    f.method("refreshUI", this, &QuizManager2::refreshUI);
    f.method("EndGame", this, &QuizManager2::EndGame);
    f.method("pause", this, &QuizManager2::pause);
    f.method("resume", this, &QuizManager2::resume);
    f.method("RestartGame", this, &QuizManager2::RestartGame);
    f.method("Menu", this, &QuizManager2::Menu);
}

}  // namespace game
