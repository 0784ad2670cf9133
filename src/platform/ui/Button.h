#pragma once
// An interface item that reacts to taps on the hit box of its object (UiHitBox): press when a finger
// goes down on it, release when that finger lifts (wherever it lifts), click when it lifts still on
// it. A disabled button, or one on an inactive object, does nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Signal.h"

#include <functional>

namespace engine {

class Button : public Behaviour {
  public:
    void AddOnClick(std::function<void()> fn, const Component* owner = nullptr) { onClick_.Add(std::move(fn), owner); }
    void AddOnPress(std::function<void()> fn, const Component* owner = nullptr) { onPress_.Add(std::move(fn), owner); }
    void AddOnRelease(std::function<void()> fn, const Component* owner = nullptr) {
        onRelease_.Add(std::move(fn), owner);
    }

    // Run by the interface events; also callable to press a button from code (the tutorial hand).
    void Press();
    void Release();
    virtual void Click();

    bool isPressed() const { return pressed_; }

  private:
    Signal<> onClick_, onPress_, onRelease_;
    bool pressed_ = false;
};

} // namespace engine
