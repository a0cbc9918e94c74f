/*
 * Forwards a component's queries to its owning object, and its enabling and routines to the
 * owner's world. Owner_ is dereferenced unchecked, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyPending_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    HierarchyChanges::Note();
    // Before Awake, during destruction or under an inactive object only the flag changes; no
    // activation or deactivation follows.
    if (!awoken_ || destroyPending_ || !owner_->activeInHierarchy()) return;
    World& world = owner_->world();
    if (enabled) world.objects().Activate(*this);
    else world.objects().Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The caller gets an empty handle and the routine never starts.
    if (destroyPending_ || !owner_->activeInHierarchy()) return {};  // as engines refuse on inactive objects
    return owner_->world().routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { owner_->world().routines.Stop(handle); }
void Component::StopAllRoutines() { owner_->world().routines.StopAll(this); }

}  // namespace engine
