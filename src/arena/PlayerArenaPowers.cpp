// The zodiac powers the special button releases on the owner's copy, the timers that end the two pickups, and
// the statuses, heals and hero operations the arena fighter offers with the hero's names and effects. All of them
// act on the copy that runs them: none of it is in the state stream.
#include "arena/PlayerArena.h"

#include "hero/HeroCombat.h"
#include "hero/ZodiacPowers.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <string>

namespace {

constexpr int kMelee = 0, kGun = 1;
constexpr engine::Vector3 kFireAt{0.f, 0.f, 0.f};
constexpr engine::Vector3 kSockAt{0.06f, 0.8f, 0.f};
constexpr engine::Vector3 kSlowAt{0.03f, 0.3f, 0.f};
constexpr engine::Vector3 kLevelUpAt{0.f, -0.4f, 0.f};
constexpr float kDefTime = 10.f, kDmgTime = 8.f;
constexpr float kBurnPeriod = 0.5f, kSockTime = 2.f, kSlowTime = 3.f, kSlowFactor = 0.5f;
constexpr int kBurnTicks = 6;
constexpr float kLevelUpShown = 0.8f, kLevelUpHealth = 500.f;
constexpr float kCritWindow = 3.f;

// The effect is held weakly, so one that has already been destroyed is simply passed over.
void Show(const engine::WeakRef<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

} // namespace

void PlayerArena::OnclickSpecial() {
    ++zodiacUses;
    GameManager::ExpSpecial = 0;
    GameManager::isZodiac = true;
    ZodiacPowers::Release(*this, GameManager::idZodiac);
}

void PlayerArena::EndShield() { ZodiacPowers::EndShield(*this); }

// Just these two signs have a duration, read at the sign's current level; the others get 0.
void PlayerArena::SetZodiacTime() {
    const int sign = GameManager::idZodiac;
    timeS = sign == ZodiacPowers::kLion || sign == ZodiacPowers::kPower
                ? Data::Constellation2.At(sign, LevelAt(GameManager::levelZodiac, sign))
                : 0.f;
}

void PlayerArena::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* item = other ? other->gameObject() : nullptr;
    if (!item) return;
    // Other tags leave before the Destroy below, so touching anything but a pickup does not remove
    // it.
    if (item->CompareTag("Def"))
        PickDef();
    else if (item->CompareTag("Dmg"))
        PickDmg();
    else
        return;
    engine::Destroy(item);
}

// A second pickup restarts the time instead of adding to it: taken at 0 and again at 6 seconds,
// the defence ends at 16.
void PlayerArena::PickDef() {
    HeroCombat::PlaySound("SoundItemDef");
    isDef = true;
    Show(effDef, true);
    CancelInvoke("tangthu");
    Invoke("tangthu", kDefTime, [this] { tangthu(); });
}

// The damage boost is a flag in GameManager, shared by this whole client, while the defence pickup
// sets a member of the fighter. Picking up another restarts the 8 seconds.
void PlayerArena::PickDmg() {
    HeroCombat::PlaySound("SoundItemAttack");
    GameManager::isDmg = true;
    Show(effAtk, true);
    CancelInvoke("tangdamage");
    Invoke("tangdamage", kDmgTime, [this] { tangdamage(); });
}

void PlayerArena::tangdamage() {
    GameManager::isDmg = false;
    Show(effAtk, false);
}

void PlayerArena::tangthu() {
    Show(effDef, false);
    isDef = false;
}

namespace {
// The parent is set without keeping the world position, so the local offset places the effect on
// the fighter. If the effect cannot be made the result is null, and the status still runs without
// a look.
engine::GameObject* Attach(engine::Transform* to, const char* path, engine::Vector3 local) {
    engine::GameObject* eff = engine::Instantiate(path);
    if (!eff) return nullptr;
    eff->transform().SetParent(to, false);
    eff->transform().SetLocalPosition(local);
    return eff;
}
} // namespace

void PlayerArena::Fire() {
    if (isDeath || isFire) return;
    countFire = 0;
    isFire = true;
    Firerun();
    effFire = Attach(transform(), "Eff/EffFire", kFireAt);
}

// The first tick comes at once and the others every 0.5 seconds, so six ticks take 2.5 seconds.
// Each costs about a hundredth of full health: with 500 it is 5 before the spread. The hit goes
// straight to getHit_Enemy with attacker 0, so it is not sent and a burn death credits nobody.
void PlayerArena::Firerun() {
    ++countFire;
    getHit_Enemy(static_cast<int>(currentHealth / 100.f), 0, engine::Random::Range(0.9f, 1.1f),
                 engine::Random::Range(0, 100));
    if (countFire < kBurnTicks) {
        Invoke("Firerun", kBurnPeriod, [this] { Firerun(); });
    } else {
        End();
        CancelInvoke("Firerun");
    }
}

void PlayerArena::End() {
    isFire = false;
    if (effFire) engine::Destroy(effFire.get());
}

// The stun freezes the skeleton and the run together. It is refused during skills, focus and
// knock-down, and a running stun is not extended by another.
void PlayerArena::Sock() {
    if (isDeath || isSkill1 || isSkill2 || isSkill3 || isSock || isFocus1 || isNga) return;
    if (isSlow) {
        // The slow's own end must not come later and wake the stunned skeleton.
        CancelInvoke("EndSlow");
        EndSlow();
    }
    isSock = true;
    effSock = Attach(transform(), "Eff/EffSock", kSockAt);
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = 0.f;
    speed = 0.f;
    Invoke("EndSock", kSockTime, [this] { EndSock(); });
}

// Speed comes back from currentSpeed, not from the value before the stun, so a slow cannot survive
// it.
void PlayerArena::EndSock() {
    isSock = false;
    speed = currentSpeed;
    SetCrrAttackSpeedafterEff();
    if (effSock) engine::Destroy(effSock.get());
}

// Halves both animation and run speed, always from the base values; as a slow is refused while one
// runs, it cannot stack to a quarter.
void PlayerArena::Slow() {
    if (isDeath || isSkill1 || isSkill2 || isSkill3 || isSock || isFocus1 || isNga || isSlow) return;
    isSlow = true;
    effSlow = Attach(transform(), "Eff/EffSlow", kSlowAt);
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = atkSpeedWp * kSlowFactor;
    speed = currentSpeed * kSlowFactor;
    Invoke("EndSlow", kSlowTime, [this] { EndSlow(); });
}

// Runs from its timer or early from Sock, which cancels the timer first.
void PlayerArena::EndSlow() {
    isSlow = false;
    speed = currentSpeed;
    SetCrrAttackSpeedafterEff();
    if (effSlow) engine::Destroy(effSlow.get());
}

// Both forms are reset, not just the one shown, because the fighter may have changed form since
// the status began.
void PlayerArena::SetCrrAttackSpeedafterEff() {
    for (int form : {kMelee, kGun}) {
        engine::GameObject* go = playerchild[static_cast<size_t>(form)].get();
        if (auto* sk = go ? go->GetComponent<engine::SkeletonAnimation>() : nullptr)
            sk->timeScale = form == kMelee ? atkSpeedWp : atkSpeedGun;
    }
}

void PlayerArena::LevelUp() {
    HeroCombat::PlaySound("SoundLevelUp");
    if (engine::GameObject* eff = engine::Instantiate("Eff/EffLevelUp", transform()->position() + kLevelUpAt)) {
        eff->transform().SetParent(transform(), true);
        engine::Destroy(eff, kLevelUpShown);
    }
    // Full health and health left are set to the same sum, so the fighter is healed as well: a
    // healthSkin of 1000 gives 1500 of 1500, and the clip of 0 shows a full bar.
    HealthMaxPlayer = currentHealth = healthSkin + kLevelUpHealth;
    GameManager::isCrazy = false;
    SetHealthClip(0.f);
}

void PlayerArena::OnclickBuffHealth() { HeroCombat::PlaySound("SoundButtonAll"); }

void PlayerArena::BuffHealth() {
    GameManager::isCrazy = false;
    HealthMaxPlayer = currentHealth;
    SetHealthClip(0.f);
}

// Heals up to full health. With 500 full, 450 plus 100 stops at 500 and the bar is set to 0; 100
// plus 100 gives 200 and moves the bar by 0.2. isCrazy ends once at least a fifth, here 100, is
// left. The dead are not healed.
void PlayerArena::buffHP(float HP) {
    if (isDeath) return;
    HealthMaxPlayer += HP;
    if (HealthMaxPlayer >= currentHealth) {
        HealthMaxPlayer = currentHealth;
        SetHealthClip(0.f);
    } else if (currentHealth > 0.f) {
        SetHealthClip(clipHealthX + HP / currentHealth);
    }
    if (HealthMaxPlayer >= currentHealth / 5.f) GameManager::isCrazy = false;
}

// Each call starts the 3 seconds again, so the flag falls 3 seconds after the last one.
void PlayerArena::DmgAfterCrit() {
    GameManager::isCR = true;
    CancelInvoke("EndCrit");
    Invoke("EndCrit", kCritWindow, [this] { EndCrit(); });
}

void PlayerArena::EndCrit() { GameManager::isCR = false; }
