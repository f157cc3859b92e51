// Line breaking for labels. Chinese has no spaces, so every character is a break opportunity; Latin words and
// numbers ("60 S") stay whole. Closing punctuation never starts a line and opening punctuation never ends one,
// so a child never meets a line that begins with "，" or "!". Pure text work: the caller measures.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::sdl {

// Width in pixels of a UTF-8 string as it would be drawn.
using MeasureFn = std::function<int(const std::string&)>;

// Splits at '\n' only.
std::vector<std::string> splitParagraphs(const std::string& text);

// Greedy breaking of each paragraph to lines no wider than maxWidth; a single character (or glued
// punctuation pair) wider than that still gets a line of its own.
std::vector<std::string> breakLines(const std::string& text, int maxWidth, const MeasureFn& measure);

}  // namespace platform::sdl
