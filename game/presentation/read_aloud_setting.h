// Whether each new question is read aloud as it appears: the player's choice, made with the menu's 自动朗读
// switch and kept in the store under a key of its own. A store without the key (a first start) reads
// nothing by itself; the speaker buttons read on a tap either way.
#pragma once

#include <string>

namespace engine {
class Store;
class Node;
}  // namespace engine

namespace game {

namespace ReadAloudSetting {

// 1: on, 0 or absent: off.
inline const std::string kKey = "ReadAloud";
// The voice every reading asks for: the game's texts are Mandarin.
inline const std::string kLanguage = "zh-CN";

bool on(const engine::Store& store);
void set(engine::Store& store, bool on);
// Draws the Image on the node (and lets it take taps) only while the platform can speak in kLanguage: a
// speaker or a switch without a voice behind it is not shown.
void showWhereSpoken(engine::Node& node);

}  // namespace ReadAloudSetting

}  // namespace game
