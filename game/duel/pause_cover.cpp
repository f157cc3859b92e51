/*
 * Works out afresh in each LateUpdate whether the cover should be up, from the time scale, the
 * game-over panel and the duel, so that no event has to announce a pause or its end.
 */
#include "game/duel/pause_cover.h"

#include "engine/core/engine.h"

namespace game {

void PauseCover::LateUpdate() {
    auto* c = cover.get();
    if (!c) return;
    const auto* over = gameOverPanel.get();
    const bool stopped = engine().time().timeScale() == 0;
    const auto* ended = duel.get();
    // A panel or duel that is not set holds nothing back.
    const bool show = stopped && !(over && over->activeInHierarchy()) && !(ended && ended->over());
    if (c->activeSelf() != show) c->setActive(show);
}

void PauseCover::fields(engine::serial::Fields& f) {
    f.field("cover", cover, {.tooltip = "暂停时盖住棋盘的面板", .required = true});
    f.field("gameOverPanel", gameOverPanel, {.tooltip = "结束面板出现时不再盖上暂停面板"});
    f.field("duel", duel, {.tooltip = "拔河比赛结束后不再盖上暂停面板"});
}

}  // namespace game
