// Every way the hero loses health: one hit with its spread, talents, shield, dodge and buff, the thorns that hit
// back, the knock-down chance and death; the hit an enemy reflects, the enemy barrier that pins the hero, and the
// lunge push of the attack events.
#include "hero/PlayerController.h"

#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "combat/TextmeshBlood.h"
#include "hero/ComBoController.h"
#include "hero/HeroCombat.h"
#include "hero/HeroHitScans.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/GunKind.h"
#include "state/StatLookup.h"

namespace {

constexpr int kDoubleEdgedSword = 3; // weapon talent
constexpr int kBattleTrance = 7;     // gun talent
constexpr int kWeaken = 0;           // support talents
constexpr int kTouchSkin = 6;
// Chance in percent, out of 100, that a hit knocks the hero down.
constexpr int kKnockDownFrom = 98;
constexpr float kBlockY = -2.f;

} // namespace

void PlayerController::getHit_Enemy(int damage, engine::GameObject* attacker) {
    int a = static_cast<int>(engine::Random::Range(0.9f, 1.1f) * static_cast<float>(damage));
    // Dividing by 200 halves the talent value: 20 turns a hit of 100 into 110. The next talent
    // then cuts that raised figure, so a value of 10 leaves 110 - 11 = 99.
    if (const int l = LevelAt(GameManager::levelTalentWp, kDoubleEdgedSword); l >= 1)
        a = a + static_cast<int>(Data::TalentWp.At(kDoubleEdgedSword, l) * static_cast<float>(a) / 200.f);
    if (const int l = LevelAt(GameManager::levelTalentDef, kWeaken); l >= 1)
        a = a - static_cast<int>(Data::TalentDef.At(kWeaken, l) * static_cast<float>(a) / 100.f);

    if (isShield) {
        // The bubble takes the whole hit, however little of it is left.
        healthShield -= static_cast<float>(a);
        // Damage beyond the bubble is lost, not passed on: 5 left against a hit of 40 ends at 0
        // with health untouched. EndShield runs here at once, so its pending timer is cancelled
        // first.
        if (healthShield <= 0.f) {
            healthShield = 0.f;
            CancelInvoke("EndShield");
            EndShield();
        }
    } else if (!isNga) {
        int c = a;
        // A dodge wins over isDef. Otherwise isDef halves the hit in whole numbers: 25 becomes 12,
        // and 1 becomes 0.
        if (engine::Random::Range(0, 100) < dodge) {
            ShowAt("TextMeshMiss", {engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(1.8f, 2.8f), 0.f});
            c = 0;
        } else if (isDef) {
            c = a / 2;
        }

        // HealthMaxPlayer is the amount that runs down; currentHealth is what it is measured
        // against, both for the bar and for the one-fifth test below.
        HealthMaxPlayer -= static_cast<float>(c);
        // The bar moves by a step and is not recomputed from health: with currentHealth 200, a
        // loss of 20 shifts x by 0.1. A change to health that skips this step leaves the bar out
        // of line.
        if (clipHealth) SetHealthBar(clipHealth->clipRect().x - static_cast<float>(c) / currentHealth);
        if (HealthMaxPlayer < currentHealth / 5.f && LevelAt(GameManager::levelTalentGun, kBattleTrance) >= 1)
            GameManager::isCrazy = true;

        if (!isDeath) {
            // Thorns answer a dodged hit too, with nothing; an attacker that has died since it struck feels none.
            MeleeTarget* enemy = attacker ? attacker->GetComponent<MeleeTarget>() : nullptr;
            if (const int l = LevelAt(GameManager::levelTalentDef, kTouchSkin); l >= 1 && enemy && !enemy->Dead()) {
                // Thorns work from c, the loss after dodge and defence: 40 halved to 20, with a
                // talent value of 50, sends back 10.
                const int back = static_cast<int>(Data::TalentDef.At(kTouchSkin, l) * static_cast<float>(c) / 100.f);
                enemy->Hit_Player(PlayerHit(back, Hit::kIndirect, false, false, this));
            }
            if (c != 0) {
                const engine::Vector3 at = transform()->position();
                const engine::Vector3 numberAt =
                    at + engine::Vector3{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(1.8f, 2.8f), 0.f};
                if (engine::GameObject* number = blood ? engine::Instantiate(blood, numberAt) : nullptr)
                    if (auto* text = number->GetComponent<TextmeshBlood>()) text->blood = c;
                const engine::Vector3 splashAt =
                    at + engine::Vector3{engine::Random::Range(-0.1f, 0.1f), engine::Random::Range(0.4f, 0.8f), 0.f};
                const float turn = static_cast<float>(engine::Random::Range(0, 360));
                if (bloodForce) engine::Instantiate(bloodForce, splashAt, turn);
            }
        }

        // Busy() is tested first, so a knock-down does not break into a skill or an attack. A roll
        // of 97 leaves the hero standing, 98 does not.
        if (!Busy() && engine::Random::Range(0, 100) >= kKnockDownFrom) KnockDown();
    }

    if (HealthMaxPlayer <= 0.f && !isDeath) Die();
}

bool PlayerController::Busy() const {
    return isSkill1 || isSkill2 || isSkill3 || isChangeSDA || isSock || isFocus1 || isMachine || isAttack;
}

// isNga and its timer must be set before SetAnim. If "fall" and "up" are both missing, SetAnim
// runs through their completions on the spot, clearing isNga and cancelling the timer; set
// afterwards, both would start again with nothing playing.
void PlayerController::KnockDown() {
    isNga = true;
    Invoke("EndNga", kNgaTime, [this] { EndNga(); });
    SetAnim("fall", false);
    if (GunKind::Beams(idGun)) Gun6();
    SetSpecialShown(false);
    EndCharge();
    crrTime = 0.f;
}

void PlayerController::Die() {
    // Set before SetAnim: the completion of "fall" starts "up" only while isDeath is false, so a
    // dead hero stays down. It also keeps getHit_Enemy from calling Die twice.
    isDeath = true;
    CheckEndDead();
    SetAnim("fall", false);
    SetSpecialShown(false);
    Died.Invoke(*this);
}

void PlayerController::CheckEndDead() {
    speed = currentSpeed;
    if (engine::SkeletonAnimation* melee = MeleeSkeleton()) melee->timeScale = atkSpeedWp;
    if (engine::SkeletonAnimation* gun = GunSkeleton()) gun->timeScale = atkSpeedGun;
    if (effSock) engine::Destroy(effSock.get());
    if (effSlow) engine::Destroy(effSlow.get());
}

// Multiplying first keeps the tenth in whole numbers: 95 gives 9, where 10 / 100 alone would be 0.
// With no attacker passed, thorns have nobody to answer.
void PlayerController::ReturnDamage(int damage) { getHit_Enemy(damage * 10 / 100, nullptr); }

void PlayerController::OpenCritWindow() { HeroHitScans::DmgAfterCrit(*this); }

void PlayerController::CountCombo() { HeroCombat::InstanceCombo(combo.get()); }

float PlayerController::SourceX() const { return transform()->position().x; }

// Unlike MovePlayer, no flag limits this to one push: each call adds another, and a negative force
// pushes backwards.
void PlayerController::DayPlayer(float forceDay) {
    if (rigi) rigi->AddForce({isright ? forceDay : -forceDay, 0.f});
}

void PlayerController::InstanceShieldBlockPlayer() {
    if (shieldBlock) engine::Destroy(shieldBlock.get());
    posShield = transform()->position();
    if (bigShieldBlock)
        shieldBlock = engine::Instantiate(bigShieldBlock, {posShield.x, kBlockY, 0.f});
    else
        engine::Log::Error("hero: no barrier template; the hero is pinned without one shown");
    GameManager::isBlock = true;
    // Restarts the countdown; a timer left from the previous barrier would remove this one early.
    CancelInvoke("AfterBlockPlayer");
    Invoke("AfterBlockPlayer", kBlockTime, [this] { AfterBlockPlayer(); });
}

void PlayerController::AfterEnemyDie() {
    HeroCombat::AfterEnemyDie(*this, [this] { changeSpeed(); });
}

void PlayerController::AfterBlockPlayer() {
    GameManager::isBlock = false;
    if (shieldBlock) engine::Destroy(shieldBlock.get());
}

void PlayerController::ShowAt(const char* path, engine::Vector3 offset) {
    engine::Instantiate(path, transform()->position() + offset);
}

void PlayerController::SetHealthBar(float x) {
    if (clipHealth) clipHealth->SetClipRect(x, 0.f, 1.f, 1.f);
}
