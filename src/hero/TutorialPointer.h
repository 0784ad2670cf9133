#pragma once
// The part of the tutorial hand that the hero fills in when it creates the hand: the hero's object.
// The tutorial's own controller derives from this.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

class TutorialPointer : public engine::Behaviour {
  public:
    engine::WeakRef<engine::GameObject> _target;
};
