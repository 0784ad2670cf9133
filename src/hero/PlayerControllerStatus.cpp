// The status effects enemies put on the hero: burn, burning ground, stun and slow, each a flag with its effect
// object and an end by a delayed call of its name; and the end of the gun-kill speed boost.
#include "hero/PlayerController.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

namespace {

constexpr int kSorcery = 5; // support talent
constexpr float kSlowFactor = 0.5f;
constexpr engine::Vector3 kFireAt{0.f, 0.f, 0.f};
constexpr engine::Vector3 kSockAt{0.06f, 0.8f, 0.f};
constexpr engine::Vector3 kSlowAt{0.03f, 0.3f, 0.f};

} // namespace

// A percentage that the burns take off their damage and the stun and slow off their time; without
// the talent it is 0 and nothing is taken off.
float PlayerController::Sorcery() const {
    const int l = LevelAt(GameManager::levelTalentDef, kSorcery);
    return l >= 1 ? Data::TalentDef.At(kSorcery, l) : 0.f;
}

// The offset is local to the hero, so the effect follows it. When nothing is created the caller
// stores null, and the end of the effect checks for that.
engine::GameObject* PlayerController::AttachEffect(const char* path, engine::Vector3 local) {
    engine::GameObject* eff = engine::Instantiate(path);
    if (!eff) return nullptr;
    eff->transform().SetParent(transform(), false);
    eff->transform().SetLocalPosition(local);
    return eff;
}

void PlayerController::Fire() {
    // A hero already burning is not set alight again, so a second hit neither restarts the count
    // nor adds a second chain.
    if (isDeath || isFire) return;
    countFire = 0;
    isFire = true;
    Firerun();
    effFire = AttachEffect("Eff/EffFire", kFireAt);
}

void PlayerController::Firerun() {
    ++countFire;
    // Both steps drop the fraction: with currentHealth 2550 and Sorcery 20, x is 25, the cut is 5
    // and the tick deals 20. Below 100 health the tick is 0.
    int x = static_cast<int>(currentHealth / 100.f);
    x = x - static_cast<int>(Sorcery() * static_cast<float>(x) / 100.f);
    getHit_Enemy(x, nullptr);
    if (countFire < kBurnTicks) {
        Invoke("Firerun", kBurnPeriod, [this] { Firerun(); });
    } else {
        End();
        CancelInvoke("Firerun");
    }
}

void PlayerController::End() {
    isFire = false;
    if (effFire) engine::Destroy(effFire.get());
}

void PlayerController::FireBurn() {
    // A repeated call replaces the pending tick with one right now, so two chains never run side
    // by side.
    CancelInvoke("FireBurnRun");
    // The flame comes before the tick: a tick that ends the chain at once takes it away with it.
    if (!effFireBurn_) effFireBurn_ = AttachEffect("Eff/EffFire", kFireAt);
    FireBurnRun();
}

void PlayerController::FireBurnRun() {
    ++countF;
    // Twice the share of the ordinary burn: 2550 health gives 51, and Sorcery 20 takes off 10
    // (10.2 cut down), leaving 41.
    int x = static_cast<int>(currentHealth / 50.f);
    x = x - static_cast<int>(Sorcery() * static_cast<float>(x) / 100.f);
    getHit_Enemy(x, nullptr);
    if (countF < kFireBurnTicks) {
        Invoke("FireBurnRun", kFireBurnPeriod, [this] { FireBurnRun(); });
    } else {
        EndFireBurn();
        CancelInvoke("FireBurnRun");
    }
}

void PlayerController::EndFireBurn() {
    if (effFireBurn_) engine::Destroy(effFireBurn_.get());
}

void PlayerController::Sock() {
    if (isDeath || isSkill1 || isSkill2 || isSkill3 || isSock || isFocus1 || isNga) return;
    // Only whole seconds are taken off: a cut of 1.2 seconds counts as 1, and one of 0.9 counts as
    // none.
    const float t = kSockTime - static_cast<float>(static_cast<int>(kSockTime * Sorcery() / 100.f));
    if (isSlow) {
        // The slow's own end must not come later and wake the stunned skeleton.
        CancelInvoke("EndSlow");
        // Has to run before the lines below, because it puts speed and both time scales back to
        // normal and would undo the freeze.
        EndSlow();
    }
    isSock = true;
    effSock = AttachEffect("Eff/EffSock", kSockAt);
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = 0.f;
    speed = 0.f;
    Invoke("EndSock", t, [this] { EndSock(); });
}

void PlayerController::EndSock() {
    isSock = false;
    speed = currentSpeed;
    // Resets both skeletons, not just the one that was frozen, so it holds whichever is out by
    // now.
    SetCrrAttackSpeedafterEff();
    if (effSock) engine::Destroy(effSock.get());
}

void PlayerController::Slow() {
    if (isDeath || isSkill1 || isSkill2 || isSkill3 || isSock || isFocus1 || isNga || isSlow) return;
    const float t = kSlowTime - static_cast<float>(static_cast<int>(kSlowTime * Sorcery() / 100.f));
    isSlow = true;
    effSlow = AttachEffect("Eff/EffSlow", kSlowAt);
    SlowSkeletonOut();
    // Taken from currentSpeed, not from speed, so a speed already altered by another effect is not
    // halved on top.
    speed = currentSpeed * kSlowFactor;
    Invoke("EndSlow", t, [this] { EndSlow(); });
}

// Anything that is not the gun skeleton, null included, gets the melee speed.
float PlayerController::SpeedOf(const engine::SkeletonAnimation* sk) const {
    return sk && sk == GunSkeleton() ? atkSpeedGun : atkSpeedWp;
}

// Called when a slow starts and again by ChangeSDA when the skeleton changes. slowed_ remembers
// the slowed one, so it can get its normal speed back once it is put away.
void PlayerController::SlowSkeletonOut() {
    engine::SkeletonAnimation* out = skeletonAnimationHead.get();
    if (engine::SkeletonAnimation* before = slowed_.get(); before && before != out) before->timeScale = SpeedOf(before);
    slowed_ = out;
    // Worked out from the base speed, not from the present timeScale, so a repeated call leaves it
    // at half instead of a quarter.
    if (out) out->timeScale = SpeedOf(out) * kSlowFactor;
}

void PlayerController::EndSlow() {
    isSlow = false;
    speed = currentSpeed;
    SetCrrAttackSpeedafterEff();
    slowed_.reset();
    if (effSlow) engine::Destroy(effSlow.get());
}

void PlayerController::SetCrrAttackSpeedafterEff() {
    if (engine::SkeletonAnimation* melee = MeleeSkeleton()) melee->timeScale = atkSpeedWp;
    if (engine::SkeletonAnimation* gun = GunSkeleton()) gun->timeScale = atkSpeedGun;
}

void PlayerController::changeSpeed() {
    isZorbin = false;
    // During a slow or stun the speed is left alone; EndSlow or EndSock sets it to currentSpeed
    // later. Setting it here would let the hero run at full speed too soon.
    if (!isSlow && !isSock) speed = currentSpeed;
}
