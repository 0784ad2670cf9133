#pragma once
// Which entry of a row or grid of like items a tapped item is; the tap handlers read it from the tapped object.
#include "platform/core/Component.h"

class IndexController : public engine::Component {
  public:
    int index = 0; // scene
};
