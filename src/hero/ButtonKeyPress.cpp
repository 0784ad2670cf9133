#include "hero/ButtonKeyPress.h"

#include "platform/input/Controls.h"
#include "platform/ui/Button.h"

void ButtonKeyPress::Update() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    if (engine::Controls::WasPressed(action_)) {
        held_ = true;
        button->Press();
    }
    if (held_ && engine::Controls::WasReleased(action_)) {
        held_ = false;
        button->Release();
    }
}
