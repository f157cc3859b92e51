#include "engine/ui/graphics.h"

#include <algorithm>

#include "engine/serial/fields.h"

namespace engine::ui {

namespace {

// Whether two long texts of one length agree in 64 windows of 64 bytes spread over them, the first and
// last bytes included.
bool sameWindows(const std::string& a, const std::string& b) {
    constexpr size_t kWindows = 64, kWindow = 64;
    const size_t step = (a.size() - kWindow) / (kWindows - 1);
    for (size_t w = 0; w < kWindows; ++w)
        if (a.compare(w * step, kWindow, b, w * step, kWindow) != 0) return false;
    return true;
}

// Bytes of a long text compared each call besides its windows; a shorter text is compared whole.
constexpr size_t kSlice = 16 * 1024;

}  // namespace

void Canvas::fields(serial::Fields& f) { f.field("sortingOrder", sortingOrder); }

void Graphic::fields(serial::Fields& f) {
    f.field("color", color);
    f.field("raycastTarget", raycastTarget);
}

void Image::fields(serial::Fields& f) {
    f.field("sprite", sprite);
    Graphic::fields(f);
    f.field("type", type);
    // A scene file's "type" names the component, so there the image's own type goes by this name.
    f.field("imageType", type);
    f.field("fillAmount", fillAmount);
    f.field("preserveAspect", preserveAspect);
    f.field("cover", cover);
    // Scenarios read progress bars as ".fill".
    f.field("fill", fillAmount);
}

void Text::fields(serial::Fields& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    f.field("color", color);
    f.field("alignment", alignment);
    f.field("wrap", wrap);
    f.field("outline", outline);
    f.field("outlineColor", outlineColor);
    f.field("raycastTarget", raycastTarget);
}

void CanvasGroup::fields(serial::Fields& f) {
    f.field("alpha", alpha);
    f.field("interactable", interactable);
    f.field("blocksRaycasts", blocksRaycasts);
}

const render::SharedText& Text::shown() const {
    Shown& m = shown_;
    const std::string& kept = m.text.str();
    bool same = text.size() == kept.size();
    if (same && (text.data() != m.data || text.size() <= kSlice)) {
        same = text == kept;
    } else if (same) {
        same = sameWindows(text, kept);
        if (same) {
            if (m.slice >= text.size()) m.slice = 0;
            const size_t n = std::min(kSlice, text.size() - m.slice);
            same = text.compare(m.slice, n, kept, m.slice, n) == 0;
            m.slice += n;
        }
    }
    if (!same) {
        m.text = render::SharedText(text);
        m.slice = 0;
    }
    m.data = text.data();
    return m.text;
}

}  // namespace engine::ui
