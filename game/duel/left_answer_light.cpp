#include "game/duel/left_answer_light.h"

#include "game/duel/question_bank.h"

#include <string_view>
#include <vector>

namespace game {

namespace {

// The duel's members this reads, every frame: only these are reflected.
const std::vector<std::string_view> kSeen{"leftAnswered", "SL", "currentQuestion"};
const std::string kNoText;

bool readBool(const engine::serial::Fields& f, std::string_view name) {
    const auto* e = f.find(name);
    return e && e->ref.get().get<bool>();
}

int readInt(const engine::serial::Fields& f, std::string_view name) {
    const auto* e = f.find(name);
    return e ? e->ref.get().get<int>() : 0;
}

// Field 1 of the row on screen, trimmed.
std::string truthOf(const engine::serial::Fields& f) {
    const auto* e = f.find("currentQuestion");
    if (!e) return {};
    const auto row = e->ref.get();
    if (row.is_array() && row.size() > 1 && row[1].is_string()) return duel::trimWhiteSpace(row[1].get<std::string>());
    return {};
}

}  // namespace

void LeftAnswerLight::LateUpdate() {
    auto* game = duel.get();
    if (!game) return;
    const engine::serial::Fields seen = engine::serial::reflect(*game, kSeen);
    const bool leftAnswered = readBool(seen, "leftAnswered");
    const int points = readInt(seen, "SL");
    const std::string& shown = question ? question->text : kNoText;
    // The answer of this frame: for the row that was already on screen, the flag came on. (A tap that moved
    // on to the next row in the same frame as the dog's answer leaves nothing to see it by.)
    const bool answeredNow = leftAnswered && !answered_ && shown == question_;
    const bool right = points > score_;
    answered_ = leftAnswered;
    score_ = points;
    if (question_ != shown) question_ = shown;
    if (!answeredNow) return;
    const std::string truth = truthOf(seen);
    if (truth != "T" && truth != "F") return;
    // A right answer says what the statement is; a wrong one says the opposite.
    const bool saidTrue = (truth == "T") == right;
    if (auto* button = (saidTrue ? yes : no).get()) button->setTrigger(right ? rightTrigger : wrongTrigger);
}

void LeftAnswerLight::fields(engine::serial::Fields& f) {
    f.field("duel", duel, {.required = true});
    f.field("question", question, {.tooltip = "小狗的题目", .required = true});
    f.field("yes", yes, {.tooltip = "小狗的对勾按钮上的动画", .required = true});
    f.field("no", no, {.tooltip = "小狗的叉按钮上的动画", .required = true});
    f.field("rightTrigger", rightTrigger);
    f.field("wrongTrigger", wrongTrigger);
}

}  // namespace game
