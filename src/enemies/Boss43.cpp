/*
 * Picks one of three attacks from the last draw, lets the events inside its animation deal the
 * hit, the push or the egg, and draws again when it completes.
 */
#include "enemies/Boss43.h"

#include "enemies/EggController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"

namespace {

constexpr int kEggShare = 15;
constexpr int kAttackRolls = 12;

} // namespace

void Boss43::AnimBoss() {
    Chase();
    if (OpenGate() && PauseOver()) {
        isAttacking = true;
        // Draws up to 5 give attack1, 6 to 8 attack2 and anything above attack3.
        SetAnim(randomAtk <= 5 ? "attack1" : (randomAtk <= 8 ? "attack2" : "attack3"), false);
    }
    Release();
}

void Boss43::AfterAnimation(const std::string& animation) {
    if (animation == "attack1" || animation == "attack2" || animation == "attack3") {
        currentTime = 0.f;
        DrawAttack(kAttackRolls);
    }
}

void Boss43::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event == "attack") {
        if (animation == "attack2")
            AtkPlayer(kHitReach);
        else if (animation == "attack3")
            InstanceEgg();
    } else if (event == "attack1") {
        // This branch goes by the event's name, whatever the animation; the push is called for
        // even when the hit misses.
        AtkPlayer(kHitReach);
        DayPlayer(kPush);
    }
}

void Boss43::InstanceEgg() {
    if (!Egg) {
        engine::Log::Warn("boss 43: no egg template; no egg laid");
        return;
    }
    engine::GameObject* go = engine::Instantiate(Egg, transform()->position());
    if (!go) return;
    // An object without an EggController is reported but stays where it was put.
    if (auto* egg = go->GetComponent<EggController>())
        egg->damage = damageEnemy / kEggShare;
    else
        engine::Log::Error("boss 43: its egg \"{}\" bites nobody", go->name());
}
