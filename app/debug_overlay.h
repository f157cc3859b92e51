// The desktop player's development panel (F1): the node tree with active flags, the fields of the selected
// component with their editor headers and labels, the tail of the log, the persistent store and the calls
// that reached the host. It is drawn into the frame's draw list on top of everything, over part of the
// screen; clicks on the panel stay with it (a node line selects that node), clicks beside it reach the game.
// It is the topmost of the player's overlays; the debug key (F1) opens and closes it. Beside the host's
// calls a switch says whether the simulated host brings up its pretend ad cards or only notes them.
#pragma once

#include <string>
#include <vector>

#include "app/overlay.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/back_key.h"

namespace app {

class SimulatedHost;

class DebugOverlay : public Overlay {
public:
    static constexpr float kFontSize = 28;
    static constexpr float kLineHeight = 36;

    explicit DebugOverlay(engine::Engine& engine, SimulatedHost* host = nullptr) : engine_(engine), host_(host) {}

    void toggle() { open_ = !open_; }
    void setOpen(bool open) { open_ = open; }
    bool open() const { return open_; }

    void draw(engine::render::DrawList& list) override;
    // Takes the debug key (and toggles), and while open the pointer events that land on the panel (and the
    // releases of presses that began there); true when it took any.
    bool consume(engine::InputFrame& input) override;

    // The node picked in the tree and which of its components is shown (clicking the node again shows the next).
    engine::Node* selectedNode() const;
    engine::Component* selectedComponent() const;
    void select(engine::Node* node);

    // The panel on a canvas of that size, in draw-list coordinates (top-left origin, y down).
    static engine::Rect panelRect(float canvasW, float canvasH);
    // The ad-card switch as last drawn (empty before a frame with the panel open and a host).
    engine::Rect adsSwitchRect() const;

    // The lines of each section as drawn (for tests and for the log of a screenshot).
    std::vector<std::string> treeLines() const;
    std::vector<std::string> fieldLines() const;

private:
    struct TreeRow {
        engine::ObjectId node;
        int depth = 0;
        std::string name;
        bool activeSelf = true, activeInHierarchy = true;
    };
    struct Hit {
        engine::Rect rect;
        enum class Kind { Node, PageUp, PageDown, AdsSwitch } kind = Kind::Node;
        engine::ObjectId node;
    };
    // One section of the panel: where its header line stands and how tall it may grow.
    struct Area {
        float x, y, h;
        int lines() const;  // the lines it holds below its header
    };
    std::vector<TreeRow> collectTree() const;
    void click(engine::Vec2 at);
    // The panel's sections, drawn one after the other into the frame's list.
    void drawTree(engine::render::DrawList& list, const Area& a, float width);
    void drawFields(engine::render::DrawList& list, const Area& a, float width) const;
    static void drawLog(engine::render::DrawList& list, const Area& a, float width);
    void drawStore(engine::render::DrawList& list, const Area& a, float width) const;
    void drawHostCalls(engine::render::DrawList& list, const Area& a, float width);

    engine::Engine& engine_;
    SimulatedHost* host_;
    bool open_ = false;
    engine::ObjectId selected_;
    size_t componentIndex_ = 0;
    size_t treeScroll_ = 0;
    float canvasW_ = 1080, canvasH_ = 1920;
    std::vector<Hit> hits_;  // clickable rows of the last frame drawn
    std::vector<int> captured_;
};

// The button the back key presses on the current screen (the scene marks it with a BackKey).
inline engine::ui::Button* findBackButton(engine::Engine& engine) { return engine::ui::backKeyTarget(engine); }

}  // namespace app
