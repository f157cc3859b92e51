// Animation controllers: the input is a controller file. One that reads is played on an animator whose node
// has a child for every track path, each with an image, a text and a canvas group, while every parameter is
// set, cleared and triggered in turn and the frames vary in length.
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/graphics.h"
#include "tests/fuzz/fuzz.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

engine::Node* nodeAt(engine::Engine& engine, engine::Node* root, const std::string& path) {
    engine::Node* node = root;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string name = path.substr(start, slash - start);
        engine::Node* next = node->find(name);
        if (!next) {
            next = engine.createNode(name, node);
            next->addComponent<engine::ui::Image>();
            next->addComponent<engine::ui::Text>();
            next->addComponent<engine::ui::CanvasGroup>();
        }
        node = next;
        start = slash + 1;
    }
    return node;
}

}  // namespace

MYTHQUIZ_FUZZ_TARGET(anim_controller) {
    std::string error;
    auto controller = engine::anim::parseController("fuzz", fuzz::text(data, size), "", error);
    FUZZ_CHECK(controller || !error.empty());
    if (!controller) return 0;
    fuzz::World world;
    engine::Node* root = world.engine.createNode("Animated");
    root->addComponent<engine::ui::Image>();
    for (const auto& state : controller->states)
        for (const auto& track : state.tracks) nodeAt(world.engine, root, track.path);
    auto* animator = root->addComponent<engine::anim::Animator>();
    animator->setController(controller);
    world.tick(2);
    const double deltas[] = {0, 1.0 / 60, 0.25, 3};
    size_t step = 0;
    for (const auto& p : controller->parameters) {
        animator->SetBool(p.name, true);
        world.tick(1, deltas[step++ % 4]);
        animator->SetTrigger(p.name);
        world.tick(1, deltas[step++ % 4]);
        animator->SetBool(p.name, false);
        animator->ResetTrigger(p.name);
        world.tick(1, deltas[step++ % 4]);
    }
    for (const auto& s : controller->states) {
        animator->Play(s.name);
        world.tick(2, deltas[step++ % 4]);
    }
    return 0;
}
