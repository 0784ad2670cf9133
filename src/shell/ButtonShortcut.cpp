#include "shell/ButtonShortcut.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "shell/DialogKeys.h"

#include <algorithm>
#include <set>

namespace {

// The keys that have clicked a button this frame: one press clicks one button, even when that click shows a
// dialog whose buttons answer to the same key.
struct UsedKeys : engine::WorldService {
    int frame = -1;
    std::set<engine::KeyCode> keys;
};

UsedKeys& Used() {
    auto& used = engine::World::Current().Service<UsedKeys>();
    if (used.frame != engine::Time::frameCount) {
        used.frame = engine::Time::frameCount;
        used.keys.clear();
    }
    return used;
}

} // namespace

bool ButtonShortcut::Fresh(engine::KeyCode key) { return engine::Input::GetKeyDown(key) && !Used().keys.contains(key); }

void ButtonShortcut::Use(engine::KeyCode key) { Used().keys.insert(key); }

void ButtonShortcut::Update() {
    const auto pressed = std::find_if(keys_.begin(), keys_.end(), Fresh);
    if (pressed == keys_.end() || !DialogKeys::Reaches(*gameObject())) return;
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    Use(*pressed);
    button->Click();
}
