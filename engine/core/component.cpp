/*
 * Turns changes of a component's enabled flag into OnEnable and OnDisable, and passes its timed
 * routines to the engine's scheduler. Both depend on the state of the node that holds it.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/log/log.h"
#include "engine/serial/fields.h"

namespace engine {

Component::~Component() = default;

void Component::fields(serial::Fields&) {}

Engine& Component::engine() const { return node_->engine(); }

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && node_ && node_->alive() && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // On a dormant or inactive node only the flag changes and no entry is called here;
    // isActiveAndEnabled combines the flag with the node's state when asked.
    if (!node_ || node_->dormant_ || !node_->activeInHierarchy() || !alive()) return;
    if (enabled) {
        Engine::enableComponent(*this);
    } else {
        Engine::disableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!alive() || !node_ || !node_->activeInHierarchy()) {
        Log::error(std::string("Cannot start a routine on ") + typeName() + " of " +
                   (node_ ? node_->path() : std::string("no node")) + ": the node is inactive");
        // The empty handle tells the caller that nothing was started.
        return {};
    }
    return engine().scheduler().start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (node_) engine().scheduler().stop(handle);
}

void Component::StopAllRoutines() {
    if (node_) engine().scheduler().stopAll(id());
}

}  // namespace engine
