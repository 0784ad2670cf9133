#pragma once
// Anything with a colour that colour and fade tweens can drive (sprites, text meshes). A tween on a
// tintable that is a Component lives only as long as that component.
#include "platform/core/Vec.h"

namespace engine {

class ITintable {
  public:
    virtual ~ITintable() = default;
    virtual Color tweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

} // namespace engine
