/*
 * Reads both score labels afresh on each LateUpdate, copies them onto the card and picks one of
 * two looks from them, so no result is stored between frames. OnEnable takes the board down and
 * raises a flag that the next LateUpdate uses up, which is why the sound is chosen from the labels
 * as they stand then. The sound goes through the source that Awake adds to the card's own node.
 */
#include "game/duel/duel_end_card.h"

#include <string>

#include "engine/ui/ref_writes.h"
#include "game/presentation/label_number.h"
#include "game/presentation/sound_setting.h"

namespace game {

namespace {

using presentation::numberOn;

void mirror(const engine::Ref<engine::ui::Text>& from, const engine::Ref<engine::ui::Text>& to) {
    if (const auto* text = from.get()) engine::ui::setText(to, text->text);
}

// A node already in the wanted state is left alone, so calling this every frame switches nothing
// once the card has settled.
void show(const engine::Ref<engine::Node>& node, bool shown) {
    auto* n = node.get();
    if (n && n->activeSelf() != shown) n->setActive(shown);
}

}  // namespace

void DuelEndCard::Awake() {
    auto* source = node().addComponent<engine::AudioSource>();
    source->loop = false;
    source_ = source;
}

void DuelEndCard::OnEnable() {
    show(board, false);
    soundDue_ = true;
}

void DuelEndCard::OnDisable() { show(board, true); }

void DuelEndCard::LateUpdate() {
    mirror(leftScore, finalLeft);
    mirror(rightScore, finalRight);
    const bool won = numberOn(rightScore) > numberOn(leftScore);
    show(wonLook, won);
    show(lostLook, !won);
    if (!soundDue_) return;
    // Once the frame's answers are on the labels: the first end-of-frame the card is up.
    soundDue_ = false;
    // The flag is down by now, so a card without a clip stays silent until it is enabled again.
    const engine::AudioClipRef& clip = won ? wonSound : lostSound;
    if (auto* source = source_.get(); source && clip) {
        source->clip = clip;
        SoundSetting::play(*source);
    }
}

void DuelEndCard::fields(engine::serial::Fields& f) {
    f.field("leftScore", leftScore, {.header = "棋盘上的得分", .tooltip = "左侧得分标签", .required = true});
    f.field("rightScore", rightScore, {.tooltip = "右侧（玩家）得分标签", .required = true});
    f.field("finalLeft", finalLeft, {.header = "结束卡片", .tooltip = "卡片上的左侧得分"});
    f.field("finalRight", finalRight, {.tooltip = "卡片上的右侧得分"});
    f.field("wonLook", wonLook, {.tooltip = "玩家赢了时显示"});
    f.field("lostLook", lostLook, {.tooltip = "玩家没赢时显示"});
    f.field("board", board, {.tooltip = "卡片出现时收起的棋盘"});
    f.field("wonSound", wonSound, {.header = "声音", .tooltip = "玩家赢了时播放一次"});
    f.field("lostSound", lostSound, {.tooltip = "玩家没赢时播放一次"});
}

}  // namespace game
