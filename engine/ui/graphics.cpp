#include "engine/ui/graphics.h"

#include "engine/serial/fields.h"

namespace engine::ui {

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

}  // namespace engine::ui
