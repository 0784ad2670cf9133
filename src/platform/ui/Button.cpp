#include "platform/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled()) return;
    pressed_ = true;
    onPress_.Invoke();
}

void Button::Release() {
    // A button pressed and then disabled still hears its release, so it never stays held.
    if (!pressed_) return;
    pressed_ = false;
    onRelease_.Invoke();
}

void Button::Click() {
    if (!isActiveAndEnabled()) return;
    onClick_.Invoke();
}

} // namespace engine
