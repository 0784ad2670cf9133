#pragma once
// A posed hero of the shop: plays an attack each time it is shown and, by its demo code, fires demo shots at the
// attack's "attack" event (12 to 17); it wears the equipped skin or tries on the one a list shows, through the
// figure's skin dressing.
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

class PlayerShopController : public engine::Behaviour {
  public:
    engine::WeakRef<engine::SkeletonAnimation> skeleton1;
    int type = 0;        // scene: the demo code
    int count = 0;       // attacks played since last shown
    std::string bullet1; // scene: the template demo shots copy
    int wornSkin = -1;   // the skin the figure wears, -1 none

    static constexpr float kShotForce = 550.f;

    void Awake() override;
    void OnEnable() override;

    void Attack();
    void AnimationComplete(engine::TrackEntry& entry);
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e);
    void SetAnim(const std::string& name, bool loop);

    // Dresses the figure in the equipped skin, or tries on skin ID without changing anything else.
    void Equipment();
    void TryEquipment(int id);

  private:
    engine::GameObject* Shot(engine::Vector3 offset);
    void ShowBulletPistol(engine::Vector3 offset);
    void ShowBulletShotGun();
    void LoadBullet(float x, float y, float force);
};
