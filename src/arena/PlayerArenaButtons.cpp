// The local fighter's attack and gun buttons: the scene's buttons press this fighter, and the gun button stays
// greyed out and untouchable until a gun is picked up, again after each respawn.
#include "arena/PlayerArena.h"
#include "hero/BtnAttackController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"

namespace {
constexpr engine::Color kGunOn{1.f, 1.f, 1.f, 1.f}, kGunOff{1.f, 1.f, 1.f, 0.5f};
} // namespace

void PlayerArena::TakeButtons() {
    for (BtnAttackController* router : engine::World::Current().FindObjectsOfType<BtnAttackController>()) {
        router->playerArena = this;
        (router->typeOFBtn == 1 ? btnGun : btnAtk) = router->gameObject();
    }
}

void PlayerArena::SetGunButton(bool on) {
    engine::GameObject* button = btnGun.get();
    if (!button) return;
    if (auto* look = button->GetComponent<engine::Sprite>()) look->SetColor(on ? kGunOn : kGunOff);
    if (auto* box = button->GetComponent<engine::UiHitBox>()) box->SetEnabled(on);
}

bool PlayerArena::GunButtonOn() const {
    const engine::GameObject* button = btnGun.get();
    const auto* box = button ? button->GetComponent<engine::UiHitBox>() : nullptr;
    return box && box->enabled();
}
