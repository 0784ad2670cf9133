#pragma once
// The kill feed's rows one under another, the oldest on top, so that kills close together each keep their line.
#include "platform/core/Behaviour.h"

namespace content {

class KillFeedStack : public engine::Behaviour {
  public:
    float rowHeight = 28.f; // scene: interface pixels from one row to the next

    void LateUpdate() override;
};

} // namespace content
