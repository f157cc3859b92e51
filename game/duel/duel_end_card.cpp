#include "game/duel/duel_end_card.h"

#include <charconv>
#include <string>

#include "engine/ui/ref_writes.h"

namespace {

// A score label's number; a label that holds none counts as 0.
int scoreOf(const engine::Ref<engine::ui::Text>& label) {
    const auto* text = label.get();
    if (!text) return 0;
    int value = 0;
    std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
    return value;
}

void mirror(const engine::Ref<engine::ui::Text>& from, const engine::Ref<engine::ui::Text>& to) {
    if (const auto* text = from.get()) engine::ui::setText(to, text->text);
}

void show(const engine::Ref<engine::Node>& node, bool shown) {
    auto* n = node.get();
    if (n && n->activeSelf() != shown) n->setActive(shown);
}

}  // namespace

void DuelEndCard::OnEnable() { show(board, false); }

void DuelEndCard::OnDisable() { show(board, true); }

void DuelEndCard::LateUpdate() {
    mirror(leftScore, finalLeft);
    mirror(rightScore, finalRight);
    const bool won = scoreOf(rightScore) > scoreOf(leftScore);
    show(wonLook, won);
    show(lostLook, !won);
}

void DuelEndCard::fields(engine::serial::Fields& f) {
    f.field("leftScore", leftScore, {.header = "棋盘上的得分", .tooltip = "左侧得分标签", .required = true});
    f.field("rightScore", rightScore, {.tooltip = "右侧（玩家）得分标签", .required = true});
    f.field("finalLeft", finalLeft, {.header = "结束卡片", .tooltip = "卡片上的左侧得分"});
    f.field("finalRight", finalRight, {.tooltip = "卡片上的右侧得分"});
    f.field("wonLook", wonLook, {.tooltip = "玩家赢了时显示"});
    f.field("lostLook", lostLook, {.tooltip = "玩家没赢时显示"});
    f.field("board", board, {.tooltip = "卡片出现时收起的棋盘"});
}
