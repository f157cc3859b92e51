// Line breaking for labels, shared by every backend that draws text. Chinese has no spaces, so every
// character is a break opportunity; Latin words and numbers ("60 S") stay whole. Closing punctuation never
// starts a line and opening punctuation never ends one, so a child never meets a line that begins with "，"
// or "!", and no paragraph ends on a line of one character. Pure text work: the backend passes in how
// wide its font draws a piece of text, which keeps the engine free of fonts and lets headless tests check
// wraps with a measure of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// Width of a UTF-8 string as the backend would draw it, in the same units as the width it is broken to
// (pixels for the SDL backend).
using MeasureText = std::function<float(const std::string&)>;

// Splits at '\n' only.
std::vector<std::string> splitParagraphs(const std::string& text);

// Greedy breaking of each paragraph to lines no wider than maxWidth; a single character (or glued
// punctuation pair) wider than that still gets a line of its own. A last line that would hold one
// character alone takes the last word of the line above with it.
std::vector<std::string> breakLines(const std::string& text, float maxWidth, const MeasureText& measure);

}  // namespace engine::ui
