/*
 * Start-up brings in the second twin, and from then on this boss chases and fights with three
 * random attacks. The two objects hold each other, and Twin() returns null if the spawn failed.
 * Hits, knocks and steps come from animation events, with countAttack numbering the hits of
 * attack2.
 */
#include "enemies/Boss45.h"

#include "enemies/Boss452.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "state/GameManager.h"

void Boss45::StartUp() {
    BossEnemy::StartUp();
    if (!engine::Resources::Exists(kTwinTemplate)) {
        engine::Log::Error("boss 45: no \"{}\"; it fights alone", kTwinTemplate);
        return;
    }
    engine::GameObject* go = engine::InstantiateUnder(engine::Resources::Load(kTwinTemplate), nullptr);
    auto* twin = go ? go->GetComponent<Boss452>() : nullptr;
    if (!twin) {
        engine::Log::Error("boss 45: \"{}\" is no second twin; it fights alone", kTwinTemplate);
        if (go) engine::Destroy(go);
        return;
    }
    boss452 = go;
    // Linked before EnsureStarted, so the twin's own start-up can already reach this boss.
    twin->Boss45 = gameObject();
    // Listed as the driver lists what it spawns: started first, so nothing finds it without health.
    twin->EnsureStarted();
    GameManager::AllEnemy.emplace_back(go);
}

TwinBoss* Boss45::Twin() const { return boss452 ? boss452->GetComponent<TwinBoss>() : nullptr; }

bool Boss45::IsAttack(const std::string& animation) const {
    return animation == "attack1" || animation == "attack2" || animation == "attack3";
}

void Boss45::AnimBoss() {
    Chase();
    if (OpenGate() && PauseOver()) {
        isAttacking = true;
        SetAnim(randomAtk <= 5 ? "attack1" : (randomAtk <= 9 ? "attack2" : "attack3"), false);
    }
    Release();
}

void Boss45::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event == "attack") {
        if (animation == "attack1") {
            AtkPlayer(kHitReach);
        } else if (animation == "attack2") {
            // Just the first hit knocks: a hero at 5 in front of a boss facing right slides to
            // 6.3. The slide does not spoil the reach test that follows, as distance is renewed in
            // Update.
            if (countAttack == 0 && distance < kKnockFrom && player)
                SlideX(&player->transform(), HeroX() + (isRight ? kKnock : -kKnock), kLungeSeconds);
            AtkPlayer(kHitReach);
            ++countAttack;
        } else if (animation == "attack3") {
            AtkPlayer3(kStunReach, damageEnemy, true);
        }
    } else if (event == "footstep") {
        // The lunge goes the way the boss faces; any other footstep ends 0.5 to the right of the
        // hero, whichever side the boss came from.
        if (animation == "attack2")
            SlideX(transform(), X() + (isRight ? kLunge : -kLunge), kLungeSeconds);
        else if (player)
            SlideX(transform(), HeroX() + kStepPast, kStepSeconds);
    }
}
