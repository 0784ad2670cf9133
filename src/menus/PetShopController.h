#pragma once
// The pet figure of the shop panel: hovers up and down over its anchor and paces from one side of it to the
// other, endlessly, each leg a tween whose end starts the next. The anchor and the pet share a parent: the legs are
// in that parent's units.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace engine {
class Sprite;
}

class PetShopController : public engine::Behaviour {
  public:
    engine::WeakRef<engine::GameObject> point;          // scene: the anchor
    int type = 0;                                       // scene: 0 art facing left, else facing right
    std::vector<engine::WeakRef<engine::Sprite>> child; // scene: the pet's parts
    int orderBase = 0;                                  // scene: the panel's drawing order the parts sit over

    void Start() override;
    void UpDown();
    void FlipMove();
    void turnRight();
    void turnLeft();
};
