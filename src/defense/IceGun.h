#pragma once
// The frost tower: every frame it slows every enemy in a strip ahead of it, as far as its level reaches. It deals
// no damage.
#include "defense/DefenseTower.h"
#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

class IceGun : public DefenseTower {
  public:
    Object pointRay;     // scene
    bool isRight = true; // scene
    float distance = 0.f;
    std::vector<engine::RaycastHit2D> hit;
    engine::ParticleSystem* _par = nullptr; // scene: the spray, a child of the tower

    static int LabelAt(int level) { return 2 * level; }
    static int ChargeAt(int level) { return static_cast<int>(static_cast<float>(level) * 1.8f); }
    static float ReachAt(int level);
    static float SprayAt(int level);

    int LabelPrice() const override { return LabelAt(level); }
    int ChargedPrice() const override { return ChargeAt(level); }
    void Refresh() override;
    void checkDistanceFollowLevel() { Refresh(); }

    void Update() override;
};
