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

} // namespace

void ButtonShortcut::Update() {
    auto& used = engine::World::Current().Service<UsedKeys>();
    if (used.frame != engine::Time::frameCount) {
        used.frame = engine::Time::frameCount;
        used.keys.clear();
    }
    const auto pressed = std::find_if(keys_.begin(), keys_.end(), [&](engine::KeyCode k) {
        return engine::Input::GetKeyDown(k) && !used.keys.contains(k);
    });
    if (pressed == keys_.end() || !DialogKeys::Reaches(*gameObject())) return;
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    used.keys.insert(*pressed);
    button->Click();
}
