#pragma once
// A timed power-up lying on the ground: it goes after 10 s, blinking every 0.5 s for the last 3 so the player sees
// it is about to go.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class Sprite;
}

class DestroyItemController : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 10.f;
    static constexpr float kBlinkFrom = 7.f;
    static constexpr float kBlinkPeriod = 0.5f;
    static constexpr float kBlinkLength = 0.2f;
    static constexpr float kBlinkAlpha = 0.6f;

    void Start() override;
    void Update() override;

    void ItemSapMat();
    engine::Routine ItemNhapNhay();

  private:
    engine::WeakRef<engine::Sprite> sprite_;
};
