// The browser backend's pictures and frame: the draw list painted onto the page's canvas, sprites by the
// page's decoded images (registered by file once), solid rectangles, and the clip rectangles of masks.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "platform/web/web_platform.h"

// clang-format off
EM_JS(void, mq_js_begin, (float canvasW, float canvasH, float r, float g, float b, int turned, float* view), {
    mythquizPage.begin(canvasW, canvasH, r, g, b, turned);
    var v = mythquizPage.view;
    HEAPF32[view >> 2] = v.scale;
    HEAPF32[(view >> 2) + 1] = v.offX;
    HEAPF32[(view >> 2) + 2] = v.offY;
});
EM_JS(void, mq_js_end, (), { mythquizPage.end(); });
EM_JS(void, mq_js_clip, (int on, float x, float y, float w, float h), { mythquizPage.clip(!!on, x, y, w, h); });
EM_JS(int, mq_js_load_image, (int id, const char* path), {
    return mythquizPage.loadImage(id, UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, mq_js_sprite, (int id, float x, float y, float w, float h, float rot, float r, float g, float b, float a,
                           float fill, float sl, float sb, float sr, float st, float dl, float db, float dr,
                           float dt), {
    mythquizPage.sprite(id, x, y, w, h, rot, r, g, b, a, fill, sl, sb, sr, st, dl, db, dr, dt);
});
// clang-format on

namespace platform::web {

namespace {
constexpr int kSolid = -1;
constexpr int kMissing = -2;
}  // namespace

int WebPlatform::imageId(const engine::Sprite& s) {
    auto it = images_.find(s.path);
    if (it != images_.end()) return it->second;
    int id = kMissing;
    if (s.path.empty()) {
        engine::Log::error("sprite '" + s.name + "' has no image file; drawing a placeholder");
    } else {
        const int next = static_cast<int>(images_.size());
        if (mq_js_load_image(next, s.path.c_str()))
            id = next;
        else
            engine::Log::error("sprite image " + s.path + " could not be read; drawing a placeholder");
    }
    // Ids count every file registered, readable or not, so the next id stays unused.
    images_.emplace(s.path, id);
    return id;
}

void WebPlatform::setClip(const engine::render::DrawCommand& c) {
    if (!c.clipped) {
        if (clipOn_) mq_js_clip(0, 0, 0, 0, 0);
        clipOn_ = false;
        return;
    }
    const float want[4] = {offX_ + c.clipX * scale_, offY_ + c.clipY * scale_, c.clipW * scale_, c.clipH * scale_};
    if (clipOn_ && std::equal(want, want + 4, clip_)) return;
    std::copy(want, want + 4, clip_);
    clipOn_ = true;
    mq_js_clip(1, want[0], want[1], want[2], want[3]);
}

void WebPlatform::present(const engine::render::DrawList& list) {
    ++frame_;
    float view[3] = {1, 0, 0};
    mq_js_begin(list.canvasWidth, list.canvasHeight, list.background.r, list.background.g, list.background.b, turned_,
                view);
    scale_ = view[0];
    offX_ = view[1];
    offY_ = view[2];
    clipOn_ = false;
    for (const auto& c : list.commands) {
        setClip(c);
        if (c.kind == engine::render::DrawKind::Sprite)
            drawSprite(c);
        else
            drawText(c);
    }
    mq_js_end();
    clipOn_ = false;
    if (frame_ % 30 == 0) evict();
}

void WebPlatform::drawSprite(const engine::render::DrawCommand& c) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0 || c.color.a <= 0 || c.w <= 0 || c.h <= 0) return;
    int id = kSolid;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    if (c.sprite) {
        id = imageId(*c.sprite);
        for (int i = 0; i < 4; ++i) border[i] = std::max(0, c.sprite->border[i]);
    }
    const float x = offX_ + c.x * scale_, y = offY_ + c.y * scale_, w = c.w * scale_, h = c.h * scale_;
    // Borders are in source pixels, which are canvas units at the reference resolution; corners that would
    // overlap in a small rectangle shrink together (as on the desktop).
    float dl = border[0] * scale_, db = border[1] * scale_, dr = border[2] * scale_, dt = border[3] * scale_;
    if (dl + dr > w) {
        const float k = w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > h) {
        const float k = h / (dt + db);
        dt *= k;
        db *= k;
    }
    mq_js_sprite(id, x, y, w, h, c.rotation, c.color.r, c.color.g, c.color.b, c.color.a, fill,
                 static_cast<float>(border[0]), static_cast<float>(border[1]), static_cast<float>(border[2]),
                 static_cast<float>(border[3]), dl, db, dr, dt);
}

void WebPlatform::evict() {
    // Labels that were not drawn for a few seconds go; the widths measured while breaking are only a help.
    const uint64_t keep = 180;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame > keep)
            it = texts_.erase(it);
        else
            ++it;
    }
    if (widths_.size() > 4096) widths_.clear();
}

}  // namespace platform::web
