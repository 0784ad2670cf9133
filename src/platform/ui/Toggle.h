#pragma once
// A button with an on/off state, shown by one of two sprite names on the Sprite of its object. A click
// flips the state, tells the change handlers, then the click handlers.
#include "platform/ui/Button.h"

#include <string>

namespace engine {

class Toggle : public Button {
  public:
    Toggle() = default;
    Toggle(std::string onSprite, std::string offSprite, bool on = false);

    bool isOn() const { return on_; }
    // Shows the state's picture; change handlers hear real changes only, and only when notify is set.
    void SetOn(bool on, bool notify = true);
    void SetSprites(std::string onSprite, std::string offSprite);
    void AddOnChange(std::function<void(bool)> fn, const Component* owner = nullptr) {
        onChange_.Add(std::move(fn), owner);
    }

    void Start() override;
    void Click() override;

  private:
    void ShowState();

    std::string onSprite_, offSprite_;
    bool on_ = false;
    Signal<bool> onChange_;
};

} // namespace engine
