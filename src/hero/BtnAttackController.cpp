#include "hero/BtnAttackController.h"

#include "platform/input/Controls.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/UiHitBox.h"
#include "platform/ui/UiPicker.h"
#include "state/GameManager.h"
#include "state/GunKind.h"

void BtnAttackController::OnEnable() {
    touchHandler_ = engine::Input::AddTouchDownHandler([this](const engine::TouchPoint& t) { BtnAttack(t); }, this);
}

void BtnAttackController::OnDisable() {
    engine::Input::RemoveTouchDownHandler(touchHandler_);
    touchHandler_ = 0;
}

void BtnAttackController::Update() {
    if (GameManager::idGun == GunKind::kMegaBuster && (typeOFBtn == 0 || typeOFBtn == 1)) {
        const int layer = engine::LayerMask::NameToLayer(nameLayer[static_cast<std::size_t>(typeOFBtn)]);
        engine::UiHitBox* box =
            layer < 0 ? nullptr : engine::UiPicker::Pick(engine::Input::pointerPosition(), 1u << layer);
        hit = box;
        _target = box ? box->gameObject() : nullptr;
    }
    // The desktop key stands for a finger held on the button, and a button whose tap box is off (greyed out)
    // refuses it as it refuses a finger.
    const engine::UiHitBox* box = GetComponent<engine::UiHitBox>();
    if (box && !box->enabled()) return;
    if (typeOFBtn == 0 && engine::Controls::IsHeld(engine::ControlAction::Attack)) PressActiveFighter();
    if (typeOFBtn == 1 && engine::Controls::IsHeld(engine::ControlAction::Gun)) PressActiveFighter();
}

void BtnAttackController::BtnAttack(const engine::TouchPoint& gesture) {
    const bool onThis = gesture.picked.get() == gameObject();
    if (typeOFBtn == 0) {
        if (onThis) PressActiveFighter();
    } else if (typeOFBtn == 1) {
        if (GameManager::idGun == GunKind::kMegaBuster) {
            if (onThis && _target) PressActiveFighter();
        } else if (onThis) {
            PressActiveFighter();
        } else if (Player) {
            Player->Gun6();
        }
    }
}

void BtnAttackController::PressActiveFighter() {
    const bool gun = typeOFBtn == 1;
    if (GameManager::isArena) {
        if (ArenaFighterPresses* f = playerArena.get()) gun ? f->OnclickGun() : f->OnclickAttack();
    } else if (GameManager::isDefenseMultiplayer) {
        if (CoopMatchPresses* m = defensePUN.get()) gun ? m->OnPlayerGun() : m->OnPlayerAttack();
    } else if (PlayerController* p = Player.get()) {
        gun ? p->OnclickGun() : p->OnclickAttack();
    }
}
