/*
 * Draws a panel over the game with the node tree, the selected component's fields, the log, the
 * store and the host's calls, and takes the input meant for it. Each draw() empties hits_ and,
 * while the panel is open, fills it again with the rectangles that can be clicked; click()
 * searches that list, so a press is answered by what was last drawn. consume() runs over the
 * input, removes the toggle key and the pointers the panel owns, and leaves the rest for the game.
 * The selection is kept as an object id plus a component counter, and both are resolved anew at
 * each use, so the scene may change between frames.
 */
#include "app/debug_overlay.h"

#include <algorithm>
#include <functional>

#include "app/simulated_host.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"
#include "engine/store/store.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

using engine::Color;
using engine::Rect;
using engine::render::DrawCommand;
using engine::render::DrawKind;
using engine::render::DrawList;

const Color kPanel = Color::rgb255(0x14, 0x16, 0x1C, 0xE6);
const Color kText = Color::rgb255(0xE8, 0xE8, 0xE8);
const Color kGrey = Color::rgb255(0x84, 0x84, 0x8C);
const Color kHeader = Color::rgb255(0xFF, 0xD3, 0x7A);
const Color kMeta = Color::rgb255(0x8F, 0xC8, 0xFF);
const Color kWarn = Color::rgb255(0xFF, 0xC8, 0x57);
const Color kError = Color::rgb255(0xFF, 0x6B, 0x5B);
const Color kSelection = Color::rgb255(0x3A, 0x6E, 0xA5, 0xB0);
constexpr float kPad = 16;

// All four edges count as inside. On the line shared by two tree rows both match, and click()
// takes the one added first, the upper row.
bool inside(const Rect& r, engine::Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// Cuts a line to what fits in `width` at the panel's font size; Latin glyphs are about half as wide as
// Chinese ones, which is close enough to keep lines off the game beside the panel.
std::string fit(const std::string& s, float width) {
    // Widths are estimates by character: a one-byte (ASCII) character takes 0.56 of the font size,
    // everything else the full size.
    const float narrow = DebugOverlay::kFontSize * 0.56f, wide = DebugOverlay::kFontSize;
    const float ellipsis = narrow * 2;
    float used = 0;
    size_t i = 0, lastFit = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a UTF-8 character tells its length: 0xE4 >> 4 is 14, so three bytes.
        // Stepping by whole characters keeps the cut from falling inside one.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        const float w = c < 0x80 ? narrow : wide;
        // Marks the first character that would run into the room kept for the dots, but goes on
        // measuring, since the whole text may still fit. With narrow glyphs counted as 1 and a
        // width of 10, the mark falls at 8: ten letters come back whole, eleven become the first
        // eight and "..".
        if (used + w > width - ellipsis && lastFit == 0) lastFit = i;
        used += w;
        if (used > width) return s.substr(0, lastFit) + "..";
        i += len;
    }
    return s;
}

void addRect(DrawList& list, Rect r, Color color) {
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.x = r.x;
    c.y = r.y;
    c.w = r.w;
    c.h = r.h;
    c.color = color;
    list.commands.push_back(std::move(c));
}

// The text is cut to `w` and never wrapped, so one call fills one line. The callers count on this
// when they move y down by kLineHeight.
void addLine(DrawList& list, float x, float y, float w, const std::string& text, Color color) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = DebugOverlay::kLineHeight;
    c.text = fit(text, w);
    c.fontSize = DebugOverlay::kFontSize;
    c.color = color;
    c.align = engine::render::TextAlign::MiddleLeft;
    c.wrap = false;
    list.commands.push_back(std::move(c));
}

// Reading a field may throw. The error is turned into the value's text, so one bad field does not
// stop the rest of the panel from being drawn.
std::string valueText(const engine::serial::FieldEntry& e) {
    try {
        const auto j = e.ref.get();
        using K = engine::serial::FieldKind;
        if (e.ref.kind == K::Vec2 || e.ref.kind == K::Vec3) return j.dump();
        if (e.ref.kind == K::List) return e.ref.typeLabel + "[" + engine::serial::formatValue(j) + "]";
        // A value that is not an array counts as no calls.
        if (e.ref.kind == K::Calls) return std::to_string(j.is_array() ? j.size() : 0) + " bound call(s)";
        return engine::serial::formatValue(j);
    } catch (const std::exception& ex) {
        return std::string("(unreadable: ") + ex.what() + ")";
    }
}

// The result is never empty, thanks to the fallback to the transform; selectedComponent() divides
// by its size and needs that.
std::vector<engine::Component*> shownComponents(const engine::Node& n) {
    std::vector<engine::Component*> out;
    for (auto& c : n.components())
        if (c->alive() && !c->isTransform()) out.push_back(c.get());
    // A node with nothing but its transform shows the transform: its layout is what one looks at then.
    if (out.empty()) out.push_back(&n.rect());
    return out;
}

}  // namespace

// A 1920x1080 canvas gives 1267 and is held to 1260; a 1080x1920 one gives about 691, below its
// limit of 700. A square canvas counts as upright.
Rect DebugOverlay::panelRect(float canvasW, float canvasH) {
    const bool landscape = canvasW > canvasH;
    const float w = landscape ? std::min(canvasW * 0.66f, 1260.0f) : std::min(canvasW * 0.64f, 700.0f);
    return {0, 0, w, canvasH};
}

// Looked up by id on each call, so a node that is gone or no longer alive reads as no selection.
engine::Node* DebugOverlay::selectedNode() const {
    auto* n = dynamic_cast<engine::Node*>(engine::Object::find(selected_));
    return n && n->alive() ? n : nullptr;
}

// The counter only grows while a node stays selected, and the remainder wraps it: with three
// components, 4 shows the second. This also keeps the index in range when components are removed.
engine::Component* DebugOverlay::selectedComponent() const {
    engine::Node* n = selectedNode();
    if (!n) return nullptr;
    auto comps = shownComponents(*n);
    return comps[componentIndex_ % comps.size()];
}

// Null clears the selection. A different node starts again at its first component.
void DebugOverlay::select(engine::Node* node) {
    if (!node) {
        selected_ = {};
        componentIndex_ = 0;
        return;
    }
    if (node->id() == selected_) {
        ++componentIndex_;  // the same line again: the node's next component
    } else {
        selected_ = node->id();
        componentIndex_ = 0;
    }
}

// Flattens the scene depth first, each parent before its children, so the tree can be paged by a
// plain index. A dead node is left out with its whole subtree; inactive nodes stay in.
std::vector<DebugOverlay::TreeRow> DebugOverlay::collectTree() const {
    std::vector<TreeRow> rows;
    // A std::function rather than a plain lambda, because the walk calls itself by name.
    std::function<void(const engine::Node&, int)> walk = [&](const engine::Node& n, int depth) {
        if (!n.alive()) return;
        rows.push_back({n.id(), depth, n.name(), n.activeSelf(), n.activeInHierarchy()});
        for (auto& ch : n.children()) walk(*ch, depth + 1);
    };
    for (auto& r : engine_.persistentRoots()) walk(*r, 0);
    for (auto& r : engine_.sceneRoots()) walk(*r, 0);
    return rows;
}

std::vector<std::string> DebugOverlay::treeLines() const {
    std::vector<std::string> out;
    for (const TreeRow& r : collectTree())
        out.push_back(std::string(static_cast<size_t>(r.depth) * 2, ' ') + r.name + (r.activeSelf ? "" : "  (off)"));
    return out;
}

// Headings start with "[" and all other lines with two spaces; drawFields() picks the colour by
// that first character. Empty when nothing is selected.
std::vector<std::string> DebugOverlay::fieldLines() const {
    std::vector<std::string> out;
    engine::Component* c = selectedComponent();
    if (!c) return out;
    engine::serial::Fields f = engine::serial::reflect(*c);
    for (const auto& e : f.entries()) {
        if (e.meta.header && *e.meta.header) out.push_back(std::string("[") + e.meta.header + "]");
        // A labelled field shows both names, as "Speed (speed)", so the name in code stays
        // visible.
        std::string name = e.meta.label && *e.meta.label ? std::string(e.meta.label) + " (" + e.name + ")" : e.name;
        out.push_back("  " + name + " = " + valueText(e));
    }
    if (f.entries().empty()) out.push_back("  (no fields)");
    // What `call` reaches, with the parameter types it converts to.
    if (!f.methods().empty()) out.push_back("[methods]");
    for (const auto& m : f.methods()) {
        std::string params;
        for (const std::string& p : m.paramTypes) params += (params.empty() ? "" : ", ") + p;
        out.push_back("  " + m.name + "(" + params + ")" + (m.isStatic ? "  static" : "") +
                      (m.wiredInCode ? "  (wired in code)" : ""));
    }
    return out;
}

// One line is taken off for the area's header: room for ten lines gives nine. The floor of 0
// matters because callers cast the result to size_t, where a negative number would become huge.
int DebugOverlay::Area::lines() const { return std::max(0, static_cast<int>(h / kLineHeight) - 1); }

void DebugOverlay::draw(DrawList& list) {
    // Stored even while the panel is closed, because consume() works out the panel's place from
    // this size.
    canvasW_ = list.canvasWidth;
    canvasH_ = list.canvasHeight;
    // Emptied before the check for open, so a closed panel leaves nothing to click once drawn.
    hits_.clear();
    if (!open_) return;
    const Rect panel = panelRect(canvasW_, canvasH_);
    addRect(list, panel, kPanel);
    const bool landscape = canvasW_ > canvasH_;
    // Two columns need three gaps: left, middle and right. A panel of 1260 gives columns of 606,
    // the second starting at 638 and ending 16 short of the edge.
    const float colW = landscape ? (panel.w - kPad * 3) / 2 : panel.w - kPad * 2;
    const float x1 = panel.x + kPad, x2 = landscape ? x1 + colW + kPad : x1;

    // Sideways, the tree takes the left column and the rest share the right; upright, all stack.
    const float H = canvasH_ - kPad * 2;
    // Stacked areas each start where the one above ends, and the shares of a column add up to 1
    // (0.40 + 0.26 + 0.14 + 0.20 sideways). Raise one and another must shrink, or the last runs
    // past the bottom.
    Area tree, fields, log, store, host;
    if (landscape) {
        tree = {x1, kPad, H};
        fields = {x2, kPad, H * 0.40f};
        log = {x2, fields.y + fields.h, H * 0.26f};
        store = {x2, log.y + log.h, H * 0.14f};
        host = {x2, store.y + store.h, H * 0.20f};
    } else {
        tree = {x1, kPad, H * 0.40f};
        fields = {x1, tree.y + tree.h, H * 0.24f};
        log = {x1, fields.y + fields.h, H * 0.16f};
        store = {x1, log.y + log.h, H * 0.08f};
        host = {x1, store.y + store.h, H * 0.12f};
    }
    drawTree(list, tree, colW);
    drawFields(list, fields, colW);
    drawLog(list, log, colW);
    drawStore(list, store, colW);
    drawHostCalls(list, host, colW);
}

// The node tree, a page at a time, with the paging buttons beside its header.
void DebugOverlay::drawTree(DrawList& list, const Area& tree, float colW) {
    const auto rows = collectTree();
    // At least one row, even in a tiny area, since the next line divides by it.
    const size_t page = static_cast<size_t>(std::max(1, tree.lines()));
    // Paging down may leave the scroll past the end, and so may a tree that shrank. It is brought
    // back to the start of the last page: 45 rows at 20 a page give 40.
    if (treeScroll_ >= rows.size()) treeScroll_ = rows.empty() ? 0 : (rows.size() - 1) / page * page;
    const size_t last = std::min(rows.size(), treeScroll_ + page);
    // Rows are counted from 1 for the reader; an empty tree reads "0-0 of 0". The 200 held back
    // keeps the text clear of the two buttons.
    addLine(list, tree.x, tree.y, colW - 200,
            "Nodes " + std::to_string(rows.empty() ? 0 : treeScroll_ + 1) + "-" + std::to_string(last) + " of " +
                std::to_string(rows.size()),
            kHeader);
    const Rect up{tree.x + colW - 190, tree.y, 90, kLineHeight};
    const Rect down{tree.x + colW - 90, tree.y, 90, kLineHeight};
    addRect(list, up, Color::rgb255(0x40, 0x44, 0x50));
    addRect(list, down, Color::rgb255(0x40, 0x44, 0x50));
    addLine(list, up.x + 20, up.y, up.w - 20, "<<", kText);
    addLine(list, down.x + 20, down.y, down.w - 20, ">>", kText);
    hits_.push_back({up, Hit::Kind::PageUp, {}});
    hits_.push_back({down, Hit::Kind::PageDown, {}});
    float y = tree.y + kLineHeight;
    for (size_t i = treeScroll_; i < last; ++i, y += kLineHeight) {
        const TreeRow& r = rows[i];
        // The clickable row spans the whole column, so a press left of an indented name still
        // selects it.
        const Rect row{tree.x, y, colW, kLineHeight};
        if (r.node == selected_) addRect(list, row, kSelection);
        const float indent = static_cast<float>(r.depth) * 24;
        // "(off)" marks a node switched off itself, grey one that is inactive for any reason, an
        // inactive parent included. The width shrinks with the indent so that the text still ends
        // at the column's edge.
        addLine(list, tree.x + indent, y, colW - indent, r.name + (r.activeSelf ? "" : "  (off)"),
                r.activeInHierarchy ? kText : kGrey);
        hits_.push_back({row, Hit::Kind::Node, r.node});
    }
}

// The selected component's fields.
void DebugOverlay::drawFields(DrawList& list, const Area& fields, float colW) const {
    engine::Component* comp = selectedComponent();
    addLine(list, fields.x, fields.y, colW,
            comp ? "Fields " + comp->node().path() + "#" + comp->typeName() : "Fields (click a node)", kHeader);
    float y = fields.y + kLineHeight;
    const auto lines = fieldLines();
    // There is no scrolling here: lines beyond the area are dropped.
    const size_t n = std::min(lines.size(), static_cast<size_t>(fields.lines()));
    for (size_t i = 0; i < n; ++i, y += kLineHeight)
        addLine(list, fields.x, y, colW, lines[i], !lines[i].empty() && lines[i][0] == '[' ? kMeta : kText);
}

// The log's last lines, coloured by level.
void DebugOverlay::drawLog(DrawList& list, const Area& log, float colW) {
    addLine(list, log.x, log.y, colW, "Log", kHeader);
    const auto& ring = engine::Log::ring();
    const size_t n = std::min(ring.size(), static_cast<size_t>(log.lines()));
    float y = log.y + kLineHeight;
    // Starts so that the newest entry comes last: 50 entries and room for 8 start at index 42. As
    // n is at most the ring's size, the subtraction cannot wrap.
    for (size_t i = ring.size() - n; i < ring.size(); ++i, y += kLineHeight) {
        const auto& e = ring[i];
        const Color c = e.level == engine::LogLevel::Error     ? kError
                        : e.level == engine::LogLevel::Warning ? kWarn
                        : e.level == engine::LogLevel::Debug   ? kGrey
                                                               : kText;
        std::string text = e.text;
        // An entry gets a single line, so its line breaks become spaces, in a copy that leaves the
        // log as it is.
        std::replace(text.begin(), text.end(), '\n', ' ');
        addLine(list, log.x, y, colW, text, c);
    }
}

// The persistent store's keys and values.
void DebugOverlay::drawStore(DrawList& list, const Area& store, float colW) const {
    const auto& values = engine_.store().all();
    addLine(list, store.x, store.y, colW, "Store (" + std::to_string(values.size()) + ")", kHeader);
    float y = store.y + kLineHeight;
    // Entries beyond the room are not shown, but the header still counts them all.
    int room = store.lines();
    if (values.empty() && room > 0) addLine(list, store.x, y, colW, "  (empty)", kGrey);
    for (auto it = values.begin(); it != values.end() && room > 0; ++it, --room, y += kLineHeight)
        addLine(list, store.x, y, colW, "  " + it->first + " = " + std::to_string(it->second), kText);
}

// The calls that reached the host, and the switch for whether its ad cards come up.
void DebugOverlay::drawHostCalls(DrawList& list, const Area& host, float colW) {
    addLine(list, host.x, host.y, colW - 300, "Host calls", kHeader);
    float y = host.y + kLineHeight;
    // Returns before the switch is drawn or added to hits_, so without a host there is nothing to
    // press.
    if (!host_) {
        addLine(list, host.x, y, colW, "  (no simulated host)", kGrey);
        return;
    }
    const Rect sw{host.x + colW - 290, host.y, 290, kLineHeight};
    addRect(list, sw, host_->showAds() ? Color::rgb255(0x1F, 0x5C, 0x24) : Color::rgb255(0x40, 0x44, 0x50));
    addLine(list, sw.x + 12, sw.y, sw.w - 12, host_->showAds() ? "ad cards: shown" : "ad cards: notes", kText);
    hits_.push_back({sw, Hit::Kind::AdsSwitch, {}});
    const auto& calls = host_->calls();
    const size_t n = std::min(calls.size(), static_cast<size_t>(host.lines()));
    for (size_t i = calls.size() - n; i < calls.size(); ++i, y += kLineHeight) {
        const auto& c = calls[i];
        // Times are rounded to a tenth of a second: 12.34 shows as 12.3.
        addLine(list, host.x, y, colW,
                "  " + engine::serial::formatFloat(std::round(c.at * 10) / 10) + "s " + c.method +
                    (c.arg ? " " + *c.arg : std::string()),
                kText);
    }
}

// Answers from the last draw. The rectangle is empty when that draw had no switch: the panel was
// closed or had no host.
Rect DebugOverlay::adsSwitchRect() const {
    for (const Hit& h : hits_)
        if (h.kind == Hit::Kind::AdsSwitch) return h.rect;
    return {};
}

// The first rectangle that holds the point wins and ends the search; a press elsewhere on the
// panel does nothing.
void DebugOverlay::click(engine::Vec2 at) {
    for (const Hit& h : hits_) {
        if (!inside(h.rect, at)) continue;
        switch (h.kind) {
            case Hit::Kind::Node:
                // The node may have gone since it was drawn. The cast then yields null, which
                // clears the selection.
                select(dynamic_cast<engine::Node*>(engine::Object::find(h.node)));
                break;
            case Hit::Kind::PageUp: {
                const size_t page = std::max<size_t>(1, hits_.size() > 2 ? hits_.size() - 2 : 1);
                // The subtraction is unsigned, so a step larger than the scroll goes to 0 instead
                // of wrapping.
                treeScroll_ = treeScroll_ > page ? treeScroll_ - page : 0;
                break;
            }
            case Hit::Kind::PageDown: {
                const size_t page = std::max<size_t>(1, hits_.size() > 2 ? hits_.size() - 2 : 1);
                treeScroll_ += page;  // clamped to the last page when drawn
                break;
            }
            case Hit::Kind::AdsSwitch:
                if (host_) host_->setShowAds(!host_->showAds());
                break;
        }
        return;
    }
}

// Edits `input` in place and returns whether anything was taken. Keys come before pointers, so a
// toggle already counts for the presses of the same frame.
bool DebugOverlay::consume(engine::InputFrame& input) {
    bool took = false;
    std::erase_if(input.keys, [&](engine::KeyAction k) {
        if (k != engine::KeyAction::DebugOverlay) return false;
        toggle();
        took = true;
        return true;
    });
    std::vector<engine::PointerEvent> passed;
    // Uses the canvas size of the last draw, so the panel tested is the one on screen.
    const Rect panel = panelRect(canvasW_, canvasH_);
    for (const auto& e : input.pointer) {
        // A pointer belongs to the panel from a press on it until its release, wherever it moves
        // and even if the panel closes meanwhile; the game therefore never gets the release of a
        // press it did not see. The reverse holds too: a drag begun in the game and let go over
        // the panel still reaches the game.
        auto cap = std::find(captured_.begin(), captured_.end(), e.pointer);
        const bool captured = cap != captured_.end();
        const bool onPanel = open_ && inside(panel, e.position);
        if (!captured && !(onPanel && e.type == engine::PointerEvent::Type::Down)) {
            // A move over the panel is harmless to pass on; only presses decide who owns a pointer.
            passed.push_back(e);
            continue;
        }
        took = true;
        // Clicks act on the press, not the release. A second press from a pointer already held
        // clicks again but is not listed twice, so one release frees it.
        if (e.type == engine::PointerEvent::Type::Down) {
            if (!captured) captured_.push_back(e.pointer);
            click(e.position);
        } else if (e.type == engine::PointerEvent::Type::Up && captured) {
            captured_.erase(cap);
        }
    }
    // What was passed on replaces the input's pointer events, in their original order.
    input.pointer.swap(passed);
    return took;
}

}  // namespace app
