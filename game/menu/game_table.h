// The four games, in one table: what the launcher starts, which way the screen turns for each, what the menu's
// card says and whether a video unlocks it. The scene generators (tools/scenes), the soak and the benchmarks
// read this table too, so a game is added here once. The generators and the bench scripts read the rows as
// text: keep one row to a line, in the order of the columns below.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/platform.h"

namespace game {

struct GameEntry {
    int number;                             // what the menu's card passes to the launcher
    std::string_view scene;                 // the scene in the build list
    engine::ScreenOrientation orientation;  // the screen while it plays
    std::string_view manager;               // the registered type that runs a round
    std::string_view card;                  // the name on the menu's card
    std::string_view lockKey;               // the store key a video unlocks it under; empty for a free game
    bool starterPanel;                      // a round waits on its starter panel (the manager's initGame)
    std::string_view title;                 // what the figures and the tools call it
};

// clang-format off
inline constexpr GameEntry kGames[] = {
    // number  scene    orientation                        manager           card          lock key  starter  title
    {1, "Game1", engine::ScreenOrientation::LandscapeLeft, "AIGameManager",  "看图认神兽", "",      false, "picture quiz"},
    {2, "Game2", engine::ScreenOrientation::LandscapeLeft, "AIGameManager2", "看名找神兽", "Game2", false, "name quiz"},
    {3, "Game3", engine::ScreenOrientation::Portrait,      "QuizManager",    "是非对对碰", "",      true,  "true/false duel"},
    {4, "Game4", engine::ScreenOrientation::Portrait,      "QuizManager2",   "拔河大比拼", "Game4", true,  "tug-of-war duel"},
};
// clang-format on

// The row of game `number`, or none.
constexpr const GameEntry* findGame(int number) {
    for (const GameEntry& g : kGames)
        if (g.number == number) return &g;
    return nullptr;
}

}  // namespace game
