/*
 * Finds how tall a label stands at a given width. The platform's own measurement is used when
 * there is one; otherwise the height is estimated from character counts, with no font needed.
 */
#include "engine/ui/text_metrics.h"

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/render/draw_list.h"
#include "engine/ui/graphics.h"

namespace engine::ui {

float textHeight(Engine& engine, const Text& label, float width) {
    if (Platform* platform = engine.platform()) {
        render::DrawCommand cmd;
        cmd.kind = render::DrawKind::Text;
        cmd.text = label.shown();
        cmd.fontSize = label.fontSize;
        cmd.align = label.alignment;
        cmd.wrap = label.wrap;
        cmd.outline = label.outline;
        cmd.w = width;
        if (std::optional<float> h = platform->measureTextHeight(cmd)) return *h;
    }
    return estimateTextHeight(label.text, label.fontSize, width, label.wrap);
}

float estimateTextHeight(const std::string& text, float fontSize, float width, bool wrap) {
    if (text.empty() || fontSize <= 0) return 0;
    int lines = 1;
    float x = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\n') {
            ++lines;
            x = 0;
            continue;
        }
        if ((b & 0xC0) == 0x80) continue;  // the rest of a character already counted
        // Lead bytes of three and four bytes start the wide scripts (and a few wide symbols with them).
        const float advance = (b >= 0xE0 ? 1.0f : 0.5f) * fontSize;
        // The x > 0 test keeps a character wider than the line from leaving an empty line before
        // it. At fontSize 40 and width 100, Latin letters advance 20 each: five reach 100 and the
        // sixth starts line two. Breaks fall between characters, not words.
        if (wrap && width > 0 && x > 0 && x + advance > width) {
            ++lines;
            x = 0;
        }
        x += advance;
    }
    return static_cast<float>(lines) * kLineHeight * fontSize;
}

}  // namespace engine::ui
