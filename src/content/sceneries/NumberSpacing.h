#pragma once
// Keeps a floating number clear of the others on screen: when it starts where another one is drawn, its text is
// drawn a line higher, and again, until it stands alone. Only the drawing moves; the number's object rises and goes
// as it would.
#include "platform/core/Behaviour.h"

namespace content {

class NumberSpacing : public engine::Behaviour {
  public:
    void Start() override;
};

} // namespace content
