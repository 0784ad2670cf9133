// Presses of the three skill buttons: the gates, the switch out of the gun, the flags the frame update turns
// into the skill's animation, and the start of the button's cooldown.
#include "hero/IconSkillController.h"
#include "hero/PlayerController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Rigidbody2D.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "state/WeaponKind.h"

namespace {

constexpr int kBladeUses = 3;
constexpr float kBladeWindow = 10.f;

} // namespace

bool PlayerController::Striking() const {
    // The gun press that started a draw holds isAttack through "swap"; a skill press ends the draw instead.
    return isAttack && !(isGun && isSwap);
}

void PlayerController::TakeSkillPress() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    // A press from the gun puts it away: the draw ends and the gun is let go, so the skill can play.
    if (isGun) {
        isGun = false;
        ChangeSDA();
        isSwap = false;
    }
    if (rigi) rigi->SetVelocity({0.f, 0.f});
    isMachine = false;
}

void PlayerController::UseSkill(int button) {
    if (const Object& go = allSkill[static_cast<std::size_t>(button)])
        if (auto* icon = go->GetComponent<IconSkillController>()) icon->UseSkill();
}

void PlayerController::OnclickSkill1() {
    const bool blocked = Striking() || isSkill2 || isSkill3 || isNga || isJump || isSock || isDeath;
    if (!blocked) {
        TakeSkillPress();
        if (idWp != WeaponKind::kLongSword) {
            isSkill1 = true;
            UseSkill(0);
        } else if (!isSkill1) {
            isSkill1 = true;
            if (countSkillSword1 == 0) Invoke("CountDownSkill1Sword", kBladeWindow, [this] { CountDownSkill1Sword(); });
            if (++countSkillSword1 == kBladeUses) {
                countSkillSword1 = 0;
                CancelInvoke("CountDownSkill1Sword");
                UseSkill(0);
            }
        }
    }
    if (GameManager::Tutorial == 1) {
        if (tu) engine::Destroy(tu.get());
        TutorialSkillDone.Invoke(*this);
    }
}

void PlayerController::OnclickSkill2() {
    const bool blocked = Striking() || isSkill1 || isSkill3 || isNga || isJump || isSock || isDeath;
    if (blocked) return;
    TakeSkillPress();
    isSkill2 = true;
    UseSkill(1);
}

void PlayerController::OnclickSkill3() {
    // A stunned hero can still start its third skill.
    const bool blocked = Striking() || isSkill2 || isSkill1 || isNga || isJump || isDeath;
    if (blocked) return;
    TakeSkillPress();
    isSkill3 = true;
    isSkill33 = idWp != WeaponKind::kHammer;
    UseSkill(2);
}

void PlayerController::CountDownSkill1Sword() {
    countSkillSword1 = 0;
    UseSkill(0);
}
