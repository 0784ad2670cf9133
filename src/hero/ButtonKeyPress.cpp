#include "hero/ButtonKeyPress.h"

#include "platform/input/Controls.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"

void ButtonKeyPress::Update() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    // A button whose tap box is off refuses the key as it refuses a finger (a skill cooling down).
    const engine::UiHitBox* box = GetComponent<engine::UiHitBox>();
    if (engine::Controls::WasPressed(action_) && (!box || box->enabled())) {
        held_ = true;
        button->Press();
    }
    // A dialog coming over play takes the keys: a button held by one is let go, as a finger lifted.
    if (held_ && (engine::Controls::WasReleased(action_) || engine::Controls::FighterKeysBlocked())) {
        held_ = false;
        button->Release();
    }
}
