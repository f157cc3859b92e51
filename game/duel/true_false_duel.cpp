/*
 * Plays the duel as a loop around one row. initGame or RestartGame loads the bank and draws a row;
 * from then on a click by the right player, or the clock running out, draws the next. A draw
 * starts one delayed left answer and a new clock, and the clock's handle is kept so that it can be
 * stopped. Simulated answers have no kept handle: they give up by themselves when leftAnswered is
 * set or a game has ended since. Both sides' answers meet in CheckAnswer, which scores them and
 * tests for a winner.
 */
#include "game/duel/true_false_duel.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/ui/ref_writes.h"
#include "game/ads/ad_service.h"
#include "game/duel/duel_kit.h"
#include "game/menu/menu_return.h"
#include "game/presentation/audio_manager.h"

namespace game {

using engine::Log;
using engine::anim::setBool;
using engine::ui::setActive;
using engine::ui::setInteractable;
using engine::ui::setLocalY;
using engine::ui::setText;

namespace {

constexpr int kCountdownSeconds = 7;
constexpr float kLeadingY = -199;
constexpr float kTrailingY = 10;
constexpr const char* kQuestionFile = "Question/Ques1.csv";
// The proverb is 不积跬步 ("half-steps"); the text once read 硅 (silicon), a character no child should learn
// from it.
constexpr duel::Words kLeftWins{"不要灰心", "再接再厉，不积跬步无以至千里，要好好加油呀！", "左侧玩家获胜！"};
constexpr duel::Words kRightWins{"你真是太棒啦", "恭喜你赢得了比赛！你的知识储备非常丰富，要再接再厉哦！",
                                 "右侧玩家获胜！"};

}  // namespace

// --- life cycle ------------------------------------------------------------------------------------------

void QuizManager::Start() { setActive(starterPanel, true); }

// After every other per-frame update, so the board shows what this frame's answers and clicks did.
void QuizManager::LateUpdate() { refreshUI(); }

// Meant to run once for a duel: it adds listeners to the right buttons, and a second run would add
// them again, so that one click answered twice. A further game goes through RestartGame, which
// leaves the listeners alone.
void QuizManager::initGame() {
    setActive(starterPanel, false);
    LoadCSV();
    DisplayRandomQuestion();
    setInteractable(Yes_L, false);
    setInteractable(No_L, false);
    if (auto* b = Yes_R.get())
        b->onClick.addListener(engine::Callback::owned(this, [this] { CheckAnswer(true, false); }));
    if (auto* b = No_R.get())
        b->onClick.addListener(engine::Callback::owned(this, [this] { CheckAnswer(false, false); }));
}

// --- the bank --------------------------------------------------------------------------------------------

void QuizManager::LoadCSV() { loadBank(duel::SkippedRows::Warn); }

// Replaces the whole list. It runs when a game starts and again from inside the draw once the list
// is used up, so a row can come back only after the others have been shown.
void QuizManager::loadBank(duel::SkippedRows skipped) {
    auto& assets = engine().assets();
    const std::string path = duel::joinAssetPath(assets.streamingAssetsPath(), kQuestionFile);
    Log::info("Loading CSV from path: " + path);
    // Inside the installed archive only the URL reader can open the file.
    const bool url = path.find("://") != std::string::npos;
    const std::optional<duel::BankFile> bank =
        url ? duel::readBankThroughUrl(assets, path) : duel::readBankFile(assets, path);
    if (!bank) {
        // A failed read must not leave rows of an earlier load behind. With the list empty, the
        // next draw tries the file once more and ends the game if that fails too.
        questions = {};
        return;
    }
    if (url) {
        Log::info("CSV content: " + *bank->text);
    } else {
        // Joined from the lines instead of logging the raw text, so the log has plain line feeds
        // and no byte-order mark. The text's size is enough to reserve: the lines are views into
        // it, and each joining feed stands in for a line end.
        std::string joined = "CSV content: ";
        joined.reserve(joined.size() + bank->text->size());
        for (size_t i = 0; i < bank->lines.size(); ++i) {
            if (i) joined += '\n';
            joined += bank->lines[i];
        }
        Log::info(joined);
    }
    questions = duel::buildQuestionList(*bank, duel::trueFalseRows(), path, skipped);
}

// The comparisons with "T" and "F" depend on this trimming. Read through a URL, a row may end in
// "F" plus a carriage return; untrimmed, that field would equal neither letter and the right
// player could not score on it.
std::string QuizManager::trimmedField(size_t i) const {
    return i < currentQuestion.size() ? duel::trimWhiteSpace(currentQuestion[i]) : std::string();
}

void QuizManager::DisplayRandomQuestion() {
    if (!duel::drawQuestion(questions, random, currentQuestion, [this] { loadBank(duel::SkippedRows::Quiet); })) {
        EndGame();
        return;
    }
    const std::string questionL = trimmedField(0), answerL = trimmedField(1);
    const std::string questionR = trimmedField(2), answerR = trimmedField(3);
    setText(Question_L, questionL);
    setText(Question_R, questionR);
    Log::info("Question_L: " + questionL + ", Answer_L: " + answerL);
    Log::info("Question_R: " + questionR + ", Answer_R: " + answerR);
    // Clearing this flag also lets a simulated answer still waiting from an earlier row answer the
    // new one. Several can be waiting at once; the first to wake sets the flag, and the others
    // that wake during the same row give up.
    leftAnswered = false;
    rightAnswered = false;
    // Without this the clock of the row before would run on and cut the new row short. After a
    // timeout the routine being stopped is the very one that called, which is why it returns
    // straight after the call.
    if (countdownRoutine) StopRoutine(countdownRoutine);
    StartRoutine(SimulateLeftAnswer(-1));
    countdownRoutine = StartRoutine(StartUnifiedCountdown());
}

// --- answers ---------------------------------------------------------------------------------------------

engine::Routine QuizManager::SimulateLeftAnswer(float delay) {
    // Remembered before the wait, so a game that ended meanwhile is noticed even if the next one
    // is already running: a wait begun at count 2 gives up once the count is 3.
    const uint32_t game = endedGames_;
    co_await engine::Seconds{duel::simulatedDelay(delay)};
    // Whatever row is on screen now is the one answered, not the row this wait began on.
    if (leftAnswered || game != endedGames_) co_return;
    const float v = engine::Random::value();
    const char* letter = v < 0.5f ? "T" : "F";
    // The coin decides between right and wrong, not between T and F. At v = 0.3 the letter is T: a
    // T row passes true and an F row passes false, and either one scores. At v = 0.8 the letter is
    // F, and both kinds of row miss.
    CheckAnswer(trimmedField(1) == letter, true);
}

void QuizManager::CheckAnswer(bool isYes, bool isLeft) {
    // The right player was faster, so a second simulated answer is started with 0 in place of -1.
    // The one already waiting is not cancelled; leftAnswered keeps the two from both answering the
    // same row.
    if (!isLeft && !leftAnswered) StartRoutine(SimulateLeftAnswer(0));
    const char* expected = isYes ? "T" : "F";
    if (isLeft) {
        const std::string answer = trimmedField(1);
        Log::info("Left Question Answer: " + answer);
        if (answer == expected) {
            ++SL;
            Log::info("Left Answer Correct");
        } else {
            setBool(DogAnimator, "isDogWrong", true);
            StartRoutine(ResetDogWrongState());
            Log::info("Left Answer Incorrect");
        }
        leftAnswered = true;
    } else {
        const std::string answer = trimmedField(3);
        Log::info("Right Question Answer: " + answer);
        if (answer == expected) {
            ++SR;
            Log::info("Right Answer Correct");
            if (AudioManager::Instance) AudioManager::Instance->PlayRightAnswer();
            refreshUI();
        } else {
            setBool(HuskyAnimator, "isHuskyWrong", true);
            StartRoutine(ResetHuskyWrongState());
            Log::info("Right Answer Incorrect");
            if (AudioManager::Instance) AudioManager::Instance->PlayWrongAnswer();
        }
        rightAnswered = true;
        if (countdownRoutine) StopRoutine(countdownRoutine);
        // Draws before the win test below, and clears both answered flags again. After a winning
        // answer a fresh clock and a fresh simulated answer are therefore already running; EndGame
        // stops the clock and changes the count that silences the answer.
        DisplayRandomQuestion();
    }

    // Reached by answers from either side, so a simulated point can end the game as well: at SL =
    // 4 a right left answer makes 5, and the left side wins without a click.
    if (const duel::Side side = duel::winner(SL, SR); side != duel::Side::None) {
        pause();
        duel::showWinner({gameOverPanel, resultText, contentText}, side == duel::Side::Left ? kLeftWins : kRightWins);
        EndGame();
    }
}

// --- the clock -------------------------------------------------------------------------------------------

engine::Routine QuizManager::StartUnifiedCountdown() {
    // The loop has no condition of its own; the way out is the return at 0. The values 7 to 1
    // stand for one second each, so a row nobody answers on the right lasts seven seconds.
    for (int t = kCountdownSeconds;; --t) {
        if (t <= 0) {
            for (auto* label : {CountdownText_L.get(), CountdownText_R.get()})
                if (label) label->text = "0";
            // Nobody scores on a timeout; the next row brings a new clock that shows 7 in this same frame.
            DisplayRandomQuestion();
            co_return;
        }
        duel::showCountdown(t, {CountdownText_L.get(), CountdownText_R.get()},
                            {&CountdownAnimator_L, &CountdownAnimator_R}, engine::Color::white());
        co_await engine::Seconds{1};
    }
}

// --- wrong-answer flags ----------------------------------------------------------------------------------

engine::Routine QuizManager::resetWrongFlag(engine::Ref<engine::anim::Animator> animator, std::string flag) {
    // Read in the frame the flag went up: the animator has not switched yet, so this is the state that was
    // playing when the answer came.
    const float length = animator ? animator->currentStateLength() : 0.0f;
    // The routine outlives the call that started it, so the animator reference and the flag's name
    // are taken by value and are still there after this wait.
    co_await engine::Seconds{length};
    setBool(animator, flag.c_str(), false);
}

engine::Routine QuizManager::ResetDogWrongState() { return resetWrongFlag(DogAnimator, "isDogWrong"); }

engine::Routine QuizManager::ResetHuskyWrongState() { return resetWrongFlag(HuskyAnimator, "isHuskyWrong"); }

// --- the board -------------------------------------------------------------------------------------------

void QuizManager::refreshUI() {
    setText(Score_R, std::to_string(SR));
    setText(Score_L, std::to_string(SL));
    // The leading side's character steps down towards the line; at a tie both stand back.
    setLocalY(DOG, SL > SR ? kLeadingY : kTrailingY);
    // Both tests are strict, so at most one character is moved: 3 to 2 puts DOG at -199 and HUSKY
    // at 10, while 3 to 3 gives 10 to both.
    setLocalY(HUSKY, SR > SL ? kLeadingY : kTrailingY);
}

// Also called by a draw that finds no row, so it must work without a winner. It does not pause:
// the winning path in CheckAnswer does that itself just before.
void QuizManager::EndGame() {
    setActive(gameOverPanel, true);
    for (const auto* button : {&Yes_L, &No_L, &Yes_R, &No_R}) setInteractable(*button, false);
    if (countdownRoutine) StopRoutine(countdownRoutine);
    duel::endRound(endedGames_);
}

void QuizManager::pause() { duel::pause(engine()); }

void QuizManager::resume() { duel::resume(engine()); }

void QuizManager::RestartGame() {
    // A won game was paused, so game time has to be set running again for the new one.
    engine().time().setTimeScale(1);
    setActive(gameOverPanel, false);
    SL = 0;
    SR = 0;
    refreshUI();
    LoadCSV();
    setInteractable(Yes_L, false);
    setInteractable(No_L, false);
    setInteractable(Yes_R, true);
    setInteractable(No_R, true);
    // Drawn last, because an empty bank makes the draw call EndGame. Were the panel hidden or the
    // right buttons switched on after it, they would undo that ending.
    DisplayRandomQuestion();
}

// Goes through a full restart, so that the duel is left with its scores at 0 and game time
// running. This also loads the bank again and starts a new row.
void QuizManager::Menu() {
    RestartGame();
    game::returnToMenu(engine());
}

// --- reflection ------------------------------------------------------------------------------------------

void QuizManager::fields(engine::serial::Fields& f) {
    using engine::serial::FieldKind;
    using engine::serial::Json;
    f.field("Question_L", Question_L, {.header = "题目", .tooltip = "左侧玩家（小狗）的题目", .required = true});
    f.field("Question_R", Question_R, {.tooltip = "右侧玩家（哈士奇）的题目", .required = true});
    f.field("Score_R", Score_R, {.header = "得分", .required = true});
    f.field("Score_L", Score_L, {.required = true});
    f.field("resultText", resultText, {.header = "结束面板", .tooltip = "结束面板的标题", .required = true});
    f.field("contentText", contentText, {.tooltip = "结束面板的正文", .required = true});
    f.field("SL", SL);
    f.field("SR", SR);
    f.field("Yes_L", Yes_L, {.header = "按钮", .tooltip = "左侧由程序作答，按钮始终不可点", .required = true});
    f.field("No_L", No_L, {.required = true});
    f.field("Yes_R", Yes_R, {.required = true});
    f.field("No_R", No_R, {.required = true});
    f.field("gameOverPanel", gameOverPanel, {.header = "面板", .required = true});
    f.field("starterPanel", starterPanel, {.required = true});
    f.field("questionCanvasGroup", questionCanvasGroup);
    f.field("CountdownText_L", CountdownText_L, {.header = "倒计时", .required = true});
    f.field("CountdownText_R", CountdownText_R, {.required = true});
    f.field("CountdownAnimator_L", CountdownAnimator_L, {.required = true});
    f.field("CountdownAnimator_R", CountdownAnimator_R, {.required = true});
    f.field("HuskyAnimator", HuskyAnimator, {.header = "角色", .required = true});
    f.field("DogAnimator", DogAnimator, {.required = true});
    f.field("DOG", DOG, {.required = true});
    f.field("HUSKY", HUSKY, {.required = true});
    // For looking at only: the running clock appears as its handle's number, and the generator
    // further down as a fixed word.
    f.property("countdownRoutine",
               engine::serial::readOnlyValue(FieldKind::Int, "int", [this] { return Json(countdownRoutine.id); }));
    f.field("questions", questions);
    f.property("random", engine::serial::readOnlyValue(FieldKind::String, "Random", [] { return Json("Random"); }));
    f.field("currentQuestion", currentQuestion);
    f.field("leftAnswered", leftAnswered);
    f.field("rightAnswered", rightAnswered);

    // The routines and endedGames_ are not registered here; they are driven from inside the duel.
    f.method("initGame", this, &QuizManager::initGame);
    f.method("refreshUI", this, &QuizManager::refreshUI);
    f.method("LoadCSV", this, &QuizManager::LoadCSV);
    f.method("DisplayRandomQuestion", this, &QuizManager::DisplayRandomQuestion);
    f.wiredMethod("CheckAnswer", this, &QuizManager::CheckAnswer);
    f.method("EndGame", this, &QuizManager::EndGame);
    f.method("pause", this, &QuizManager::pause);
    f.method("resume", this, &QuizManager::resume);
    f.method("RestartGame", this, &QuizManager::RestartGame);
    f.method("Menu", this, &QuizManager::Menu);
}

}  // namespace game
