#include "shell/ButtonShortcut.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"

#include <algorithm>

void ButtonShortcut::Update() {
    if (std::none_of(keys_.begin(), keys_.end(), [](engine::KeyCode k) { return engine::Input::GetKeyDown(k); }))
        return;
    if (auto* button = GetComponent<engine::Button>()) button->Click();
}
