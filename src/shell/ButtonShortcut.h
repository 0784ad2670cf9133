#pragma once
// Desktop keys for an interface button: a key going down clicks the button on this object, as a tap would,
// unless a dialog that takes the keys is shown without this button, or the key clicked another button already.
#include "platform/core/Behaviour.h"
#include "platform/input/KeyCode.h"

#include <initializer_list>
#include <vector>

class ButtonShortcut : public engine::Behaviour {
  public:
    ButtonShortcut(std::initializer_list<engine::KeyCode> keys) : keys_(keys) {}
    void Update() override;

    // Whether KEY went down this frame and has clicked no button yet; Use marks it as having clicked one. Other
    // key handlers of the interface share this, so one press clicks one button.
    static bool Fresh(engine::KeyCode key);
    static void Use(engine::KeyCode key);

    const std::vector<engine::KeyCode>& keys() const { return keys_; }

  private:
    std::vector<engine::KeyCode> keys_;
};
