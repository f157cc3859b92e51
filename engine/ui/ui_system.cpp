#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {

namespace {

// The hooks own the systems; this only finds them again. Never destroyed, so an engine that outlives the
// static destructors still finds a map to leave.
std::map<const Engine*, std::weak_ptr<UiSystem>>& registry() {
    static auto* systems = new std::map<const Engine*, std::weak_ptr<UiSystem>>();
    return *systems;
}

// p' = (a x + c y + tx, b x + d y + ty), in canvas space (y up).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // m * n applies n first and then m, so a parent's transform stands on the left of its child's.
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    // Scale then rotate about a point.
    static Affine about(Vec2 p, Vec2 scale, float degrees) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = degrees == 0 ? 1 : std::cos(rad), sn = degrees == 0 ? 0 : std::sin(rad);
        Affine m{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 0, 0};
        // The translation puts p back where it was: scale 2 about (100, 50) sends the point to
        // (200, 100), so tx and ty become -100 and -50.
        const Vec2 moved = m.applyLinear(p);
        m.tx = p.x - moved.x;
        m.ty = p.y - moved.y;
        return m;
    }
};

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Where a node is: its laid-out rectangle, and the transforms that its own and its ancestors' scale
// (and, for drawing only, rotation) add about their pivots.
struct Placement {
    Rect layout;
    Affine hit;
    Affine draw;
};

// The layout rectangle comes from the parent's unscaled one; scale and rotation go only into the
// transforms, where the child's own is applied before those of its ancestors.
Placement placeChild(const Placement& parent, const RectTransform& r) {
    Placement p;
    p.layout = r.rectIn(parent.layout);
    p.hit = parent.hit;
    p.draw = parent.draw;
    if (r.scale.x != 1 || r.scale.y != 1 || r.rotation != 0) {
        const Vec2 pivot{p.layout.x + p.layout.w * r.pivot.x, p.layout.y + p.layout.h * r.pivot.y};
        if (r.scale.x != 1 || r.scale.y != 1) p.hit = p.hit * Affine::about(pivot, r.scale, 0);
        p.draw = p.draw * Affine::about(pivot, r.scale, r.rotation);
    }
    return p;
}

// Two opposite corners are enough only while m has no rotation, which holds for Placement::hit.
// The min and abs turn a rectangle flipped by a negative scale back into one with a positive size.
Rect boundsOf(const Affine& m, const Rect& r) {
    const Vec2 p0 = m.apply({r.x, r.y}), p1 = m.apply({r.x + r.w, r.y + r.h});
    return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
}

bool isCanvasRoot(const Node& n) {
    for (auto& c : n.components())
        if (c->role() == kRoleCanvas && c->alive()) return true;
    return false;
}

// What the nodes above a graphic impose on it: group fades and raycast blocking, and the masks' clip.
struct GroupState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

Rect intersection(const Rect& a, const Rect& b) {
    // Rectangles that do not meet give a zero size: 0..10 and 20..30 start at 20 and end at 10,
    // and the negative width is raised to 0.
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

GroupState applyMasks(const Node& n, const Rect& bounds, GroupState s) {
    for (auto& c : n.components())
        if (c->role() == kRoleRectMask && c->alive() && c->enabled()) {
            s.clip = s.clipped ? intersection(s.clip, bounds) : bounds;
            s.clipped = true;
            break;
        }
    return s;
}

GroupState applyGroups(const Node& n, GroupState s) {
    for (auto& c : n.components())
        if (auto* g = roleCast<CanvasGroup>(c.get()); g && g->alive() && g->enabled()) {
            // Fades multiply, so a group of 0.5 inside another of 0.5 draws at 0.25. Once one
            // group does not block, a group below it cannot turn blocking on again.
            s.alpha *= g->alpha;
            s.blocks = s.blocks && g->blocksRaycasts;
        }
    return s;
}

// Emits a node's own graphics before its children's, so children land on top. groups is passed by
// value: what a node adds reaches its own graphics and its subtree but not its siblings.
void walk(const Node& node, const Placement& at, GroupState groups, std::vector<GraphicPlacement>& out) {
    groups = applyMasks(node, boundsOf(at.hit, at.layout), applyGroups(node, groups));
    for (auto& c : node.components()) {
        auto* g = isGraphic(c.get()) ? static_cast<Graphic*>(c.get()) : nullptr;
        if (!g || !g->alive() || !g->enabled()) continue;
        GraphicPlacement gp;
        gp.graphic = g;
        gp.hitRect = boundsOf(at.hit, at.layout);
        gp.center = at.draw.apply({at.layout.x + at.layout.w / 2, at.layout.y + at.layout.h / 2});
        // The images of the two unit axes give the scale by their lengths and the angle by the
        // direction of the first: scale (2, 1) turned by 90 degrees maps x to (0, 2), so scale.x
        // is 2 and the rotation 90.
        Vec2 ex = at.draw.applyLinear({1, 0});
        const Vec2 ey = at.draw.applyLinear({0, 1});
        gp.scale = {length(ex), length(ey)};
        gp.size = {at.layout.w * gp.scale.x, at.layout.h * gp.scale.y};
        // A mirrored transform cannot be drawn as a rectangle and an angle; draw it unmirrored rather than
        // upside down.
        if (ex.x * ey.y - ex.y * ey.x < 0) ex = ex * -1;
        gp.rotation = (ex.x == 0 && ex.y == 0) ? 0 : std::atan2(ex.y, ex.x) * 180.0f / std::numbers::pi_v<float>;
        gp.alpha = groups.alpha;
        gp.blocksRaycasts = groups.blocks;
        gp.clipped = groups.clipped;
        gp.clip = groups.clip;
        out.push_back(gp);
    }
    for (auto& child : node.children()) {
        // A canvas below another one is a root of its own, drawn in its sorting order.
        if (!child->alive() || !child->activeSelf() || isCanvasRoot(*child)) continue;
        walk(*child, placeChild(at, child->rect()), groups, out);
    }
}

// Live, enabled canvases on active nodes, in drawing order.
std::vector<const Canvas*> canvasesInOrder(Engine& engine) {
    std::vector<const Canvas*> canvases;
    for (Component* c : engine.componentsInOrder())
        if (auto* canvas = roleCast<Canvas>(c); canvas && canvas->isActiveAndEnabled()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// The Button that a pointer on this node talks to: the nearest one on the node or above it that is
// switched on (a switched-off one passes the event up, as it would to any handler).
Button* owningButton(Node* node) {
    for (Node* n = node; n; n = n->parent())
        for (auto& c : n->components())
            if (auto* b = roleCast<Button>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// Climbs to the nearest canvas root, or to the top of the tree when there is none, then places the
// chain downwards, since each rectangle depends on its parent's.
Placement placementOf(const Node& node, Rect canvas) {
    std::vector<const Node*> chain;
    for (const Node* n = &node; n; n = n->parent()) {
        chain.push_back(n);
        if (isCanvasRoot(*n)) break;
    }
    Placement p{canvas, {}, {}};
    auto it = chain.rbegin();
    if (isCanvasRoot(**it)) ++it;  // the canvas itself covers the screen
    for (; it != chain.rend(); ++it) p = placeChild(p, (*it)->rect());
    return p;
}

}  // namespace

// --- installation ------------------------------------------------------------------------------------------

UiSystem& UiSystem::install(Engine& engine, CanvasSettings settings) {
    auto& systems = registry();
    std::shared_ptr<UiSystem> system = systems[&engine].lock();
    if (system) {
        system->settings_ = settings;
    } else {
        system.reset(new UiSystem(engine, settings));
        systems[&engine] = system;
    }
    engine.inputPhase = [system](const InputFrame& input) { system->processInput(input); };
    engine.drawPhase = [system](render::DrawList& list) { system->draw(list); };
    engine.canvasPhase = [system](render::DrawList& list) { system->sizeCanvas(list); };
    return *system;
}

UiSystem* UiSystem::of(Engine& engine) {
    auto& systems = registry();
    auto it = systems.find(&engine);
    if (it == systems.end()) return nullptr;
    // The hooks hold the system; while either is alive this pointer stays good.
    return it->second.lock().get();
}

UiSystem::~UiSystem() {
    auto& systems = registry();
    auto it = systems.find(&engine_);
    // The strong count of this system is zero by now, so an entry that has not expired belongs to
    // another system for the same engine and must stay.
    if (it != systems.end() && it->second.expired()) systems.erase(it);
}

// --- layout ------------------------------------------------------------------------------------------------

Vec2 canvasFor(const CanvasSettings& settings, bool portrait, std::optional<Vec2> screen) {
    const Vec2 ref = portrait ? settings.portraitReference : settings.landscapeReference;
    if (!screen || !(screen->x > 0) || !(screen->y > 0) || !(ref.x > 0) || !(ref.y > 0)) return ref;
    const float lo = portrait ? settings.narrowestPortrait : 1.0f / settings.widestPortrait;
    const float hi = portrait ? settings.widestPortrait : 1.0f / settings.narrowestPortrait;
    const float aspect = std::clamp(screen->x / screen->y, lo, hi);
    // Wider than the reference: the height stays and the width grows; narrower: the other way round.
    if (aspect >= ref.x / ref.y) return {std::round(ref.y * aspect), ref.y};
    return {ref.x, std::round(ref.x / aspect)};
}

Vec2 UiSystem::canvasSize() const {
    const Platform* platform = engine_.platform();
    return canvasFor(settings_, engine_.portraitShape(), platform ? platform->screenSize() : std::nullopt);
}

// Leaves scale out, unlike worldRect: a node scaled by 2 still reports its unscaled size. Scroll
// views measure with this one.
Rect UiSystem::layoutRect(const Node& node) const {
    const Vec2 size = canvasSize();
    return placementOf(node, {0, 0, size.x, size.y}).layout;
}

Rect UiSystem::worldRect(const Node& node) const {
    const Vec2 size = canvasSize();
    const Placement p = placementOf(node, {0, 0, size.x, size.y});
    return boundsOf(p.hit, p.layout);
}

Vec2 UiSystem::screenCenter(const Node& node) const {
    const Rect r = worldRect(node);
    // In a canvas 1080 high, a rectangle at y 100 with height 200 has its centre at 200, which
    // becomes 880 measured from the top.
    return {r.x + r.w / 2, canvasSize().y - (r.y + r.h / 2)};
}

std::vector<GraphicPlacement> UiSystem::placements() const {
    const Vec2 size = canvasSize();
    std::vector<GraphicPlacement> out;
    out.reserve(lastPlacementCount_);
    for (const Canvas* canvas : canvasesInOrder(engine_)) {
        GroupState groups;
        // Groups above a nested canvas still fade and block it.
        for (const Node* n = canvas->node().parent(); n; n = n->parent()) groups = applyGroups(*n, groups);
        walk(canvas->node(), Placement{{0, 0, size.x, size.y}, {}, {}}, groups, out);
    }
    lastPlacementCount_ = out.size();
    return out;
}

// --- hit testing -------------------------------------------------------------------------------------------

Node* UiSystem::hitTest(Vec2 screenPoint) const {
    const Vec2 p{screenPoint.x, canvasSize().y - screenPoint.y};
    const auto all = placements();
    // Going backwards makes the topmost graphic under the point win. A raycast target that belongs
    // to no button still hides the buttons beneath it, and alpha plays no part, so a clear image
    // catches the pointer too.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->graphic->raycastTarget && it->blocksRaycasts && it->hitRect.contains(p) &&
            (!it->clipped || it->clip.contains(p)))
            return &it->graphic->node();
    return nullptr;
}

Button* UiSystem::buttonAt(Vec2 screenPoint) const {
    Button* b = owningButton(hitTest(screenPoint));
    // The nearest switched-on button decides: if it refuses input the answer is null, and buttons
    // further up are not tried.
    return b && b->acceptsInput() ? b : nullptr;
}

// --- input -------------------------------------------------------------------------------------------------

void UiSystem::press(int pointer, Vec2 at) {
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer; });
    Button* b = buttonAt(at);
    if (!b) return;
    b->pressed_ = true;
    presses_.push_back({pointer, b});
}

void UiSystem::release(int pointer, Vec2 at) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
    if (it == presses_.end()) return;
    Button* pressed = it->button.get();
    presses_.erase(it);
    if (!pressed) return;
    // Only a press lost on the way (switched off, made non-interactable) leaves pressed_ down.
    const bool held = pressed->pressed_;
    const bool stillHeld =
        std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.button.get() == pressed; });
    // With two fingers on one button, lifting the first leaves it down until the second lifts too.
    pressed->pressed_ = stillHeld;
    if (!held || buttonAt(at) != pressed) return;
    clicked.run([pressed](const std::exception& ex) { Engine::reportException(pressed, "clicked", &ex); });
    // The system-wide clicked listeners have already run by now. What a handler throws is reported
    // here and goes no further, so the remaining pointer events are still processed.
    try {
        pressed->onClick.invoke();
    } catch (const std::exception& ex) {
        Engine::reportException(pressed, "onClick", &ex);
    } catch (...) {
        Engine::reportException(pressed, "onClick", nullptr);
    }
}

namespace {

// A finger that moves less than this between press and release still taps; beyond it, it scrolls. About
// the slop a phone allows a tap, on the reference canvas.
constexpr float kDragSlop = 24;

ScrollView* scrollViewOver(Node* hit) {
    // The nearest enabled view takes the gesture, so a view nested in another scrolls instead of
    // the outer one; a disabled view passes it up.
    for (Node* n = hit; n; n = n->parent())
        if (auto* v = n->getComponent<ScrollView>(); v && v->isActiveAndEnabled()) return v;
    return nullptr;
}

}  // namespace

void UiSystem::cancelPress(int pointer) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
    if (it == presses_.end()) return;
    Button* b = it->button.get();
    // With the entry gone, the later release finds nothing and runs no click.
    presses_.erase(it);
    if (b)
        b->pressed_ =
            std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.button.get() == b; });
}

void UiSystem::move(int pointer, Vec2 at) {
    auto it = std::find_if(drags_.begin(), drags_.end(), [&](const Drag& d) { return d.pointer == pointer; });
    if (it == drags_.end()) return;
    ScrollView* view = it->view.get();
    if (!view || !view->isActiveAndEnabled()) {
        drags_.erase(it);
        return;
    }
    if (!it->scrolling) {
        const Vec2 d = at - it->start;
        // The lengths are squared and sideways movement counts: (10, 20) gives 500, below 576, and
        // is still a tap, while (15, 20) gives 625 and scrolls.
        if (d.x * d.x + d.y * d.y < kDragSlop * kDragSlop) return;
        // last still holds the point of the press, so the first scroll covers the whole distance
        // and the content catches up with the finger.
        it->scrolling = true;
        cancelPress(pointer);
    }
    // The content follows the finger: up the screen (y shrinking) moves it up, towards its end.
    view->scrollBy(it->last.y - at.y);
    it->last = at;
}

void UiSystem::wheel(Vec2 at, float notches) {
    if (ScrollView* view = scrollViewOver(hitTest(at))) view->scrollBy(-notches * view->wheelStep);
}

void UiSystem::processInput(const InputFrame& input) {
    for (const PointerEvent& e : input.pointer) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                // A drag left over from an earlier Down of this pointer would be found first by
                // move, so it has to go.
                std::erase_if(drags_, [&](const Drag& d) { return d.pointer == e.pointer; });
                if (ScrollView* view = scrollViewOver(hitTest(e.position)))
                    drags_.push_back({e.pointer, view, e.position, e.position, false});
                press(e.pointer, e.position);
                break;
            case PointerEvent::Type::Up:
                // The final position counts as movement before the release: inside a scroll view,
                // an Up far from its Down crosses the slop here and cancels the press, so it
                // scrolls without clicking.
                move(e.pointer, e.position);
                std::erase_if(drags_, [&](const Drag& d) { return d.pointer == e.pointer; });
                release(e.pointer, e.position);
                break;
            case PointerEvent::Type::Move:
                move(e.pointer, e.position);
                break;
            case PointerEvent::Type::Wheel:
                wheel(e.position, e.wheel);
                break;
        }
    }
    // A held button that was switched off or destroyed meanwhile lets go of its press.
    std::erase_if(presses_, [](const Press& p) { return !p.button.get() || !p.button->pressed(); });
}

// --- drawing -----------------------------------------------------------------------------------------------

namespace {

struct ButtonLook {
    const Button* button = nullptr;
    bool interactable = true;
};

// Which button (if any) shows its state through this image.
std::map<const Image*, ButtonLook> buttonImages(Engine& engine) {
    std::map<const Image*, ButtonLook> out;
    for (Component* c : engine.componentsInOrder()) {
        auto* b = roleCast<Button>(c);
        if (!b || !b->isActiveAndEnabled()) continue;
        // Buttons that are switched off are absent, so their image is drawn plain. When two
        // buttons share an image, the later one wins.
        if (const Image* img = b->image()) out[img] = {b, b->acceptsInput()};
    }
    return out;
}

}  // namespace

void UiSystem::sizeCanvas(render::DrawList& list) const {
    const Vec2 size = canvasSize();
    list.canvasWidth = size.x;
    list.canvasHeight = size.y;
}

void UiSystem::draw(render::DrawList& list) {
    sizeCanvas(list);
    const Vec2 size = canvasSize();
    const auto looks = buttonImages(engine_);
    for (const GraphicPlacement& gp : placements()) {
        render::DrawCommand cmd;
        Vec2 drawSize = gp.size;
        cmd.rotation = gp.rotation == 0 ? 0 : -gp.rotation;  // the list turns clockwise, the tree counter-clockwise
        cmd.color = gp.graphic->color;
        cmd.color.a *= gp.alpha;
        cmd.node = gp.graphic->node().id().packed();
        if (auto* img = roleCast<Image>(static_cast<const Component*>(gp.graphic))) {
            cmd.kind = render::DrawKind::Sprite;
            cmd.sprite = img->sprite;
            cmd.fill = img->type == ImageType::Filled ? std::clamp(img->fillAmount, 0.0f, 1.0f) : 1.0f;
            if (auto look = looks.find(img); look != looks.end()) {
                const Button& b = *look->second.button;
                const SpriteState& s = b.spriteState;
                const bool off = !look->second.interactable;
                if (b.transition == Transition::SpriteSwap) {
                    if (off && s.disabledSprite)
                        cmd.sprite = s.disabledSprite;
                    else if (!off && b.pressed() && s.pressedSprite)
                        cmd.sprite = s.pressedSprite;
                    else if (off)
                        cmd.color.a *= 0.5f;  // no disabled art: fade, as every disabled button does
                } else if (b.transition == Transition::ColorTint && off) {
                    cmd.color.a *= 0.5f;
                }
            }
            if ((img->preserveAspect || img->cover) && cmd.sprite && cmd.sprite->width > 0 && cmd.sprite->height > 0 &&
                drawSize.x > 0 && drawSize.y > 0) {
                const float aspect = float(cmd.sprite->width) / float(cmd.sprite->height);
                // A rectangle wider than the picture: fitting narrows it, covering heightens it.
                const bool wider = drawSize.x / drawSize.y > aspect;
                if (wider != img->cover)
                    drawSize.x = drawSize.y * aspect;
                else
                    drawSize.y = drawSize.x / aspect;
            }
        } else if (auto* text = roleCast<Text>(static_cast<const Component*>(gp.graphic))) {
            cmd.kind = render::DrawKind::Text;
            cmd.text = text->shown();
            cmd.fontSize = text->fontSize * gp.scale.y;
            cmd.align = text->alignment;
            cmd.wrap = text->wrap;
            cmd.outline = text->outline * gp.scale.y;
            cmd.outlineColor = text->outlineColor;
            cmd.outlineColor.a *= gp.alpha;
        } else {
            continue;
        }
        cmd.w = drawSize.x;
        cmd.h = drawSize.y;
        cmd.x = gp.center.x - drawSize.x / 2;
        cmd.y = size.y - (gp.center.y + drawSize.y / 2);
        if (gp.clipped) {
            cmd.clipped = true;
            cmd.clipX = gp.clip.x;
            cmd.clipY = size.y - (gp.clip.y + gp.clip.h);
            cmd.clipW = gp.clip.w;
            cmd.clipH = gp.clip.h;
        }
        list.commands.push_back(std::move(cmd));
    }
}

}  // namespace engine::ui
