#pragma once
// Shows the skin of a skeleton as a picture: the sprite becomes PREFIX followed by the skin's name whenever the
// skin changes (a castle's "lv1" to "lv4" looks).
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class SkeletonAnimation;
class Sprite;
} // namespace engine

#include <string>

namespace content {

class SkinPicture : public engine::Behaviour {
  public:
    engine::WeakRef<engine::SkeletonAnimation> skeleton;
    engine::WeakRef<engine::Sprite> picture;
    std::string prefix;

    void LateUpdate() override;

  private:
    std::string shown_;
};

} // namespace content
