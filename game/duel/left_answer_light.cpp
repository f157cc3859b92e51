#include "game/duel/left_answer_light.h"

#include "game/duel/question_bank.h"

namespace {

struct SeenState {
    bool leftAnswered = false;
    int points = 0;
    std::string truth;  // field 1 of the row on screen, trimmed
};

SeenState read(QuizManager& duel) {
    SeenState out;
    const engine::serial::Fields fields = engine::serial::reflect(duel);
    for (const auto& e : fields.entries()) {
        if (e.name == "leftAnswered") {
            out.leftAnswered = e.ref.get().get<bool>();
        } else if (e.name == "SL") {
            out.points = e.ref.get().get<int>();
        } else if (e.name == "currentQuestion") {
            const auto row = e.ref.get();
            if (row.is_array() && row.size() > 1 && row[1].is_string())
                out.truth = duel::trimWhiteSpace(row[1].get<std::string>());
        }
    }
    return out;
}

}  // namespace

void LeftAnswerLight::LateUpdate() {
    auto* game = duel.get();
    if (!game) return;
    const SeenState now = read(*game);
    const int points = now.points;
    const std::string shown = question ? question->text : std::string();
    // The answer of this frame: for the row that was already on screen, the flag came on. (A tap that moved
    // on to the next row in the same frame as the dog's answer leaves nothing to see it by.)
    const bool answeredNow = now.leftAnswered && !answered_ && shown == question_;
    const bool right = points > score_;
    answered_ = now.leftAnswered;
    score_ = points;
    question_ = shown;
    if (!answeredNow || (now.truth != "T" && now.truth != "F")) return;
    // A right answer says what the statement is; a wrong one says the opposite.
    const bool saidTrue = (now.truth == "T") == right;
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
