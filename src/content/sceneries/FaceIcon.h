#pragma once
// An icon that shows what its parent button's face shows: the face draws as a plain button and the icon, beside the
// caption, follows it ("btn_sound" or "btn_sound off").
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace content {

class FaceIcon : public engine::Behaviour {
  public:
    void LateUpdate() override;
};

// BUTTON's face picture moves to an icon at its left end (a FaceIcon) and its caption into the rest, so the two
// never draw over each other.
void IconBesideCaption(engine::GameObject& button);

} // namespace content
