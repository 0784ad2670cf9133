/*
 * Plays a figure's attack as a demonstration each time it is enabled, then settles into an idle
 * loop. Awake hooks the skeleton's callbacks: the end of an animation picks the next one, and the
 * "attack" event inside an animation fires the shot for the figure's type. Shot creates every
 * bullet, and its callers add force, rotation or mirroring. Clothes are handled apart from this,
 * through EquipmentClothes.
 */
#include "menus/PlayerShopController.h"

#include "hero/EquipmentClothes.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <cmath>

void PlayerShopController::Awake() {
    skeleton1 = GetComponent<engine::SkeletonAnimation>();
    if (!skeleton1) return;
    const engine::WeakRef<PlayerShopController> self = this;
    skeleton1->state.OnComplete([self](engine::TrackEntry& entry) {
        if (self) self->AnimationComplete(entry);
    });
    skeleton1->state.OnEvent([self](engine::TrackEntry& entry, const engine::AnimationEvent& e) {
        if (self) self->ActiveSkill(entry, e);
    });
}

void PlayerShopController::OnEnable() {
    // Without the reset, a type 13 figure shown again would go idle after one attack instead of
    // repeating it.
    count = 0;
    Attack();
}

void PlayerShopController::Attack() {
    if (gameObject()->activeInHierarchy() && skeleton1 && skeleton1->valid())
        skeleton1->state.SetAnimation(0, "attack1", false);
}

void PlayerShopController::AnimationComplete(engine::TrackEntry&) {
    if (!skeleton1) return;
    if (type != 13) {
        skeleton1->state.SetAnimation(0, type == 21 ? "idle2" : "idle", true);
        return;
    }
    // Type 13 attacks four times in all: once from Attack, then again at counts 0, 1 and 2; at
    // count 3 it goes idle.
    skeleton1->state.SetAnimation(0, count <= 2 ? "attack1" : "idle", count <= 2 ? false : true);
    ++count;
}

void PlayerShopController::SetAnim(const std::string& name, bool loop) {
    // Asking for the animation already playing does nothing, so a loop is not restarted from its
    // first frame.
    if (skeleton1 && skeleton1->AnimationName() != name) skeleton1->state.SetAnimation(0, name, loop);
}

void PlayerShopController::ActiveSkill(engine::TrackEntry&, const engine::AnimationEvent& e) {
    // Other events in the animation are ignored, and types outside 12 to 17 fire nothing.
    if (e.name != "attack") return;
    switch (type) {
    case 12:
        ShowBulletPistol({1.f, 1.4f, 0.f});
        break;
    case 13:
        ShowBulletPistol({1.2f, 1.2f, 0.f});
        break;
    case 14:
        ShowBulletShotGun();
        break;
    case 15:
        ShowBulletPistol({1.5f, 1.05f, 0.f});
        break;
    case 16:
        // Unlike the other types, 16 gets no force here.
        Shot({1.f, 0.95f, 0.f});
        break;
    case 17:
        if (engine::GameObject* shot = Shot({1.4f, 1.18f, 0.f}))
            if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->AddForce({kShotForce, 0.f});
        break;
    default:
        break;
    }
}

// Returns null when no bullet is set, so callers have to check before using the result.
engine::GameObject* PlayerShopController::Shot(engine::Vector3 offset) {
    if (bullet1.empty()) return nullptr;
    // The offsets are in the figure's own units, which the menu scales to its pixels.
    const engine::Vector3 scale = transform()->lossyScale();
    const engine::Vector3 p = transform()->position();
    // At a scale of 100, an offset of 1.4 becomes 140. The absolute value keeps the muzzle offset
    // on the same side when the figure is mirrored.
    return engine::Instantiate(bullet1,
                               {p.x + offset.x * std::fabs(scale.x), p.y + offset.y * std::fabs(scale.y), p.z});
}

void PlayerShopController::ShowBulletPistol(engine::Vector3 offset) {
    engine::GameObject* shot = Shot(offset);
    if (!shot) return;
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->AddForce({kShotForce, 0.f});
    shot->transform().SetLocalScale({-1.f, 1.f, 1.f});
}

void PlayerShopController::ShowBulletShotGun() {
    // Five bullets fan out from one point, and the wider the angle, the weaker the push: 600 in
    // the middle, 550 and then 500 at the edges.
    LoadBullet(1.f, 0.f, 600.f);
    LoadBullet(1.f, 0.05f, 550.f);
    LoadBullet(1.f, -0.05f, 550.f);
    LoadBullet(1.f, 0.1f, 500.f);
    LoadBullet(1.f, -0.1f, 500.f);
}

void PlayerShopController::LoadBullet(float x, float y, float force) {
    engine::GameObject* shot = Shot({1.4f, 1.4f, 0.f});
    if (!shot) return;
    // Converts radians to degrees: a direction of (1, 0.1) turns the bullet by about 5.7 degrees,
    // and with a force of 500 it is pushed by (500, 50).
    shot->transform().SetRotation(std::atan2(y, x) * 57.29578f);
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->AddForce({x * force, y * force});
    shot->transform().SetLocalScale({-1.f, 1.f, 1.f});
}

void PlayerShopController::Equipment() {
    wornSkin = GameManager::idSkin;
    if (auto* clothes = GetComponent<EquipmentClothes>()) clothes->Equipment();
}

void PlayerShopController::TryEquipment(int id) {
    // An id outside 0 to kSkins - 1 leaves the worn skin as it was. A valid one changes only this
    // figure's wornSkin here, not GameManager::idSkin, so Equipment can bring the player's own
    // skin back.
    if (id < 0 || id >= EquipmentClothes::kSkins) return;
    wornSkin = id;
    if (auto* clothes = GetComponent<EquipmentClothes>()) clothes->TryEquipment(id);
}
