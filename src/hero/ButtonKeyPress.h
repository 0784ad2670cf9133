#pragma once
// A desktop key held on an interface button as a finger would be: the button on this object is
// pressed when the key goes down and released when it comes up (the jump presses on touch-down, the
// gun button lets the gun go on release).
#include "platform/core/Behaviour.h"
#include "platform/input/ControlAction.h"

class ButtonKeyPress : public engine::Behaviour {
  public:
    explicit ButtonKeyPress(engine::ControlAction action) : action_(action) {}
    void Update() override;

  private:
    engine::ControlAction action_;
    bool held_ = false;
};
