/*
 * Answers tag and state questions through the owner, with an empty tag when there is none, and
 * pairs OnEnable with OnDisable.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

const std::string& Component::tag() const {
    static const std::string none;
    return owner_ ? owner_->tag() : none;
}

bool Component::CompareTag(const std::string& t) const { return owner_ && owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && awoken_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on || !alive()) return;
    enabled_ = on;
    // The new flag is kept even when no hook can run yet.
    if (!awoken_ || !owner_ || !owner_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

} // namespace engine
