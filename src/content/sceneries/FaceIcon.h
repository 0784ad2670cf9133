#pragma once
// An icon that shows what its parent button's face shows: the face draws as a plain button and the icon, beside the
// caption, follows it ("btn_sound" or "btn_sound off").
#include "platform/core/Behaviour.h"

namespace content {

class FaceIcon : public engine::Behaviour {
  public:
    void LateUpdate() override;
};

} // namespace content
