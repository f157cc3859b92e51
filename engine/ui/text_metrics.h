// How tall a label's text is once broken to a width, for layouts that grow with their text (a scroll view's
// content). The backend that draws the text knows best, so it is asked first; a backend that draws no text
// (headless runs) gets an estimate that is close enough to lay out and scroll by.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace engine::ui {

class Text;

// Canvas units the label's text takes when broken to `width` (wrapping as the label says).
float textHeight(Engine& engine, const Text& label, float width);

// The estimate: Chinese and other wide characters one em wide, the rest half an em, lines broken greedily
// by characters, kLineHeight ems a line. An empty text is no line at all.
float estimateTextHeight(const std::string& text, float fontSize, float width, bool wrap);
inline constexpr float kLineHeight = 1.25f;

}  // namespace engine::ui
