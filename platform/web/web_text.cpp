// The browser backend's text: labels broken into lines by the engine's text layout with the widths the
// page's canvas measures in the game's web font (cached), then drawn line by line with fillText, an outline
// stroked under the fill.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/text_layout.h"
#include "platform/web/web_platform.h"

// clang-format off
EM_JS(float, mq_js_measure, (const char* text, int px), { return mythquizPage.measure(UTF8ToString(text), px); });
// Writes two floats at out, ascent then line height; the shift by 2 turns the byte address into an
// index into HEAPF32, so out must have room for both.
EM_JS(void, mq_js_metrics, (int px, float* out), {
    var m = mythquizPage.metrics(px);
    HEAPF32[out >> 2] = m[0];
    HEAPF32[(out >> 2) + 1] = m[1];
});
EM_JS(void, mq_js_text, (const char* text, float x, float y, int align, int px, float r, float g, float b, float a,
                         float outline, float or_, float og, float ob, float oa, float rot, float cx, float cy), {
    mythquizPage.text(UTF8ToString(text), x, y, align, px, r, g, b, a, outline, or_, og, ob, oa, rot, cx, cy);
});
// clang-format on

namespace platform::web {

namespace {
// Both helpers rely on the enum running row by row, three to a row: value 5 gives 5 % 3 = 2
// (right) and 5 / 3 = 1 (middle).
int horizontalOf(engine::render::TextAlign a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int verticalOf(engine::render::TextAlign a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower
}  // namespace

// Mixes in the same three fields that equality compares, so equal keys hash alike.
size_t WebPlatform::TextKeyHash::operator()(const TextKey& k) const {
    size_t h = k.text.hash();
    h ^= static_cast<size_t>(k.px) * 0x9e3779b9u + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.wrapPx) * 0x85ebca6bu + (h << 6) + (h >> 2);
    return h;
}

// Asks the page once per pixel size; evict() leaves this cache alone.
WebPlatform::Metrics WebPlatform::metrics(int px) {
    auto it = metrics_.find(px);
    if (it != metrics_.end()) return it->second;
    float m[2] = {0, 0};
    mq_js_metrics(px, m);
    return metrics_[px] = Metrics{m[0], m[1]};
}

float WebPlatform::measure(const std::string& text, int px) {
    // The size comes first and ends at the first colon, so digits in the text cannot be mistaken
    // for part of it.
    std::string key = std::to_string(px);
    key += ':';
    key += text;
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    const float w = mq_js_measure(text.c_str(), px);
    widths_.emplace(std::move(key), w);
    return w;
}

// Drawing and measuring share the key, so a measured label is drawn as it was measured.
WebPlatform::TextKey WebPlatform::textKey(const engine::render::DrawCommand& c) const {
    TextKey key;
    key.text = c.text;
    // Rounded to whole pixels: size 30 at scale 0.75 is 22.5 and becomes 23. Under half a pixel it
    // becomes 0, which both callers turn away.
    key.px = static_cast<int>(std::lround(c.fontSize * scale_));
    // 0 means no wrapping, so a very narrow wrapped box is held at 1 or more. Rounding down keeps
    // the limit within the box.
    key.wrapPx = (c.wrap && c.w > 0) ? std::max(1, static_cast<int>(std::floor(c.w * scale_))) : 0;
    return key;
}

// The reference points into texts_ and holds until evict() erases the entry, which present() runs
// only after the drawing is done.
const WebPlatform::Lines& WebPlatform::lines(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        // Measuring counts as use too, and puts off eviction just as drawing does.
        it->second.lastFrame = frame_;
        return it->second;
    }
    Lines out;
    const int px = key.px;
    const auto width = [this, px](const std::string& s) { return measure(s, px); };
    out.lines = key.wrapPx > 0 ? engine::ui::breakLines(key.text, static_cast<float>(key.wrapPx), width)
                               : engine::ui::splitParagraphs(key.text);
    const Metrics m = metrics(px);
    out.ascent = m.ascent;
    out.lineHeight = m.lineHeight;
    out.lastFrame = frame_;
    return texts_.emplace(key, std::move(out)).first->second;
}

std::optional<float> WebPlatform::measureTextHeight(const engine::render::DrawCommand& c) {
    // scale_ is 0 until the first present(), so no height can be given before then.
    if (scale_ <= 0) return std::nullopt;
    if (c.text.empty()) return 0.0f;
    const TextKey key = textKey(c);
    if (key.px < 1) return std::nullopt;
    const Lines& l = lines(key);
    // Back from pixels to canvas units: two lines of 30 pixels at scale 1.5 give 60 / 1.5 = 40.
    return l.lineHeight * static_cast<float>(l.lines.size()) / scale_;
}

void WebPlatform::drawText(const engine::render::DrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0) return;
    const TextKey key = textKey(c);
    if (key.px < 1) return;
    const Lines& l = lines(key);
    const float rx = offX_ + c.x * scale_, ry = offY_ + c.y * scale_, rw = c.w * scale_, rh = c.h * scale_;
    const int ha = horizontalOf(c.align), va = verticalOf(c.align);
    const float blockH = l.lineHeight * static_cast<float>(l.lines.size());
    // A block taller than its box spills over: evenly at both ends when middle, past the top when
    // lower.
    const float top = va == 0 ? ry : va == 1 ? ry + (rh - blockH) * 0.5f : ry + rh - blockH;
    const float x = ha == 0 ? rx : ha == 1 ? rx + rw * 0.5f : rx + rw;
    // An outline that is asked for never rounds away: 0.4 pixels is drawn as 1.
    const float outline = c.outline > 0 ? std::max(1.0f, std::round(c.outline * scale_)) : 0.0f;
    const float cx = rx + rw * 0.5f, cy = ry + rh * 0.5f;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        // A blank line draws nothing but still counts in i, so the lines below keep their place.
        if (l.lines[i].empty()) continue;
        // Whole pixels: glyphs placed between pixels come out blurred.
        const float baseline = std::round(top + l.lineHeight * static_cast<float>(i) + l.ascent);
        mq_js_text(l.lines[i].c_str(), std::round(x), baseline, ha, key.px, c.color.r, c.color.g, c.color.b, c.color.a,
                   outline, c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, c.outlineColor.a, c.rotation, cx, cy);
    }
}

}  // namespace platform::web
