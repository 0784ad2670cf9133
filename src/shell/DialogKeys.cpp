/*
 * Keeps a per-world list of shown dialogs, which enabling appends to and disabling removes from.
 * The last entry decides which buttons the keys reach, and the fighter's keys stay blocked while
 * the list holds anything.
 */
#include "shell/DialogKeys.h"

#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"
#include "platform/input/Controls.h"

#include <algorithm>
#include <vector>

namespace {

// The shown dialogs that take the keys, in the order they were shown.
struct ShownDialogs : engine::WorldService {
    std::vector<engine::WeakRef<DialogKeys>> shown;
};

std::vector<engine::WeakRef<DialogKeys>>& Shown() {
    auto& shown = engine::World::Current().Service<ShownDialogs>().shown;
    // Dialogs destroyed meanwhile are dropped on every access, so callers may dereference back()
    // once they know the list is not empty.
    std::erase_if(shown, [](const engine::WeakRef<DialogKeys>& d) { return !d; });
    return shown;
}

} // namespace

void DialogKeys::OnEnable() {
    Shown().push_back(this);
    engine::Controls::SetFighterKeysBlocked(true);
}

void DialogKeys::OnDisable() {
    std::erase_if(Shown(), [this](const engine::WeakRef<DialogKeys>& d) { return d.get() == this; });
    // Another dialog may still be shown, so the block is lifted only when the list is empty.
    engine::Controls::SetFighterKeysBlocked(!Shown().empty());
}

engine::GameObject* DialogKeys::Top() {
    const auto& shown = Shown();
    return shown.empty() ? nullptr : shown.back()->gameObject();
}

bool DialogKeys::Reaches(const engine::GameObject& object) {
    const auto& shown = Shown();
    if (shown.empty()) return true;
    const engine::Transform* top = &shown.back()->gameObject()->transform();
    // The walk starts at the object itself, so the dialog's own object counts as inside it.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t == top) return true;
    return false;
}
