#pragma once
// The app's first scene: it holds the persistent services and leads straight on to the first loading screen.
#include "platform/core/Behaviour.h"

class Splash : public engine::Behaviour {
  public:
    void Start() override;
};
