/*
 * Runs a pet through a cycle of finding a target, closing in, striking and resting. Update goes
 * back to the search when the target is gone or dead; otherwise it measures the gap, lets Approach
 * close it and lets Engage choose what to do at that range. Strike starts the animation, and the
 * skeleton's "attack" event later deals the damage through HitAround or ShootBeam. The completion
 * of the animation clears the flags and starts the rest again. Approach runs while isattack,
 * isAttacking and isRun are all false, so a flag left set holds the pet back.
 */
#include "hero/PetAttackController.h"

#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "hero/PlayerController.h"
#include "hero/ZodiacPowers.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/LineRenderer.h"
#include "shell/AudioController.h"
#include "state/Data.h"
#include "state/FighterLoadout.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <cmath>

namespace {

constexpr int kAssassin = 2;
constexpr int kIndirect = 20;
constexpr float kCloseIn = 2.1f;
constexpr float kBackOff = 2.f;
constexpr float kShootFrom = 3.f;
// Wider than kShootFrom, so an engaged beam pet holds its place at a gap of 3.1 instead of
// switching between standing and approaching.
constexpr float kDisengage = 3.2f;
constexpr float kRest = 1.f;
constexpr float kBeamZ = -1.f;
constexpr float kBeamAim = 0.3f;

MeleeTarget* Target(const engine::WeakRef<engine::GameObject>& go) {
    return go ? go->GetComponent<MeleeTarget>() : nullptr;
}

bool Live(const engine::WeakRef<engine::GameObject>& go) {
    const MeleeTarget* t = Target(go);
    return t && !t->Dead();
}

float X(const engine::GameObject& go) { return go.transform().position().x; }

} // namespace

void PetAttackController::Start() {
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (!sk) sk = GetComponent<engine::SkeletonAnimation>();
    skeletonAnimationHead = sk;
    if (sk) {
        hooks_.Bind(
            *sk, [this](engine::TrackEntry& entry) { AnimationComplete(entry.animationName()); },
            [this](engine::TrackEntry&, const engine::AnimationEvent& e) { OnEvent(e); });
    } else {
        engine::Log::Error("assassin pet \"{}\": no skeleton; it cannot strike", gameObject()->name());
    }
    // A melee pet's lifetime comes from the table at the zodiac level. Its damage is not worked
    // out here and stays as it was set on the pet.
    if (type != 0) {
        timeDestroy = Data::Constellation.At(kAssassin, LevelAt(GameManager::levelZodiac, kAssassin));
        Invoke("DestroyPet", timeDestroy, [this] { DestroyPet(); });
    } else {
        BeamDamage();
    }
}

// The callbacks capture this pet, and the skeleton may sit on another object, so they must be gone
// before the pet is.
void PetAttackController::OnDestroy() { hooks_.Unbind(); }

void PetAttackController::BeamDamage() {
    // The beam takes the gun's table damage, the player's part and the skin's damage bonus only.
    const LoadoutStats s = FighterLoadout::FromSave().Stats();
    damageSkin = s.damageSkin;
    percentDmg = s.percentDmgSkin;
    damagePlayer = s.damagePlayer;
    damagePlayerGun = s.tableDamageGun + damagePlayer;
    // Whole-number arithmetic drops the fraction: 150 with a bonus of 15 percent gives 150 + 22 =
    // 172.
    damage = damagePlayerGun + damagePlayerGun * percentDmg / 100;
}

void PetAttackController::FindTarget() {
    const float x = transform()->position().x;
    // The loop does not stop at a match, so a later enemy in the list replaces an earlier one even
    // when it is farther away. With no match the old target stays and the next frame searches
    // again.
    for (const auto& entry : GameManager::AllEnemy)
        if (entry && Live(entry) && std::fabs(X(*entry) - x) < kTargetReach) _target = entry;
}

void PetAttackController::Update() {
    if (!Live(_target)) {
        FindTarget();
        Play(type == 0 ? "run" : "idle", true);
        isAttacking = isattack = false;
        // The rest is counted from here too, so a pet that runs for more than a second to a new
        // target strikes as soon as it is in range.
        currentTime = 0.f;
        return;
    }
    const float dt = engine::Time::deltaTime;
    distance = std::fabs(transform()->position().x - X(*_target));
    currentTime += dt;
    if (GameManager::isStop) {
        Play("run", true);
        return;
    }
    if (!isattack && !isAttacking && !isRun) Approach(dt);
    Engage(dt);
}

void PetAttackController::Approach(float dt) {
    const float x = transform()->position().x;
    const float tx = X(*_target);
    // The step is cut to the remaining gap, so a long frame cannot carry the pet past its target
    // and make it turn back and forth.
    const float step = std::min(kRunSpeed * dt, std::fabs(tx - x));
    MoveBy(tx < x ? -step : step);
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = tx < x;
    Play("run", true);
}

// The gap was measured before this frame's Approach. A pet of type 1 strikes below 2.1. Other
// types attack between 2 and 3 and move off below 2, with isRun keeping Approach and a new strike
// away until the gap is above 2 again.
void PetAttackController::Engage(float dt) {
    if (type == 1) {
        if (distance < kCloseIn && !AttackPlaying()) Strike("attack1", "idle");
        return;
    }
    if (distance > kBackOff && distance < kShootFrom && !AttackPlaying() && !isRun) {
        Strike("attack", "run");
    } else if (distance < kBackOff && !AttackPlaying()) {
        // Too close to shoot: back away, turning at the ends of the stage.
        isRun = true;
        const float x = transform()->position().x;
        // typeMove 0 runs left and 1 runs right. It was drawn at random after the last attack, so
        // the pet may also pass through its target and come out on the other side.
        if (x > PlayerController::kMaxX) typeMove = 0;
        if (x < PlayerController::kMinX) typeMove = 1;
        MoveBy(typeMove == 0 ? -kRunSpeed * dt : kRunSpeed * dt);
        if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = typeMove == 0;
        Play("run", true);
    } else if (distance > kBackOff) {
        isRun = false;
    }
    if (distance > kDisengage && !AttackPlaying()) isattack = false;
}

void PetAttackController::Strike(const char* attack, const char* rest) {
    // Set during the rest as well, which keeps Approach from pushing an engaged pet further in.
    isattack = true;
    Face();
    // A second's rest after each attack.
    if (currentTime > kRest) {
        isAttacking = true;
        Play(attack, false);
    } else if (currentTime < kRest) {
        Play(rest, true);
    }
}

void PetAttackController::Face() {
    if (!_target) return;
    const float x = transform()->position().x;
    const float tx = X(*_target);
    // HitAround strikes on the side stored here. A target at exactly the same x counts as left, in
    // step with flipX below.
    isRight = x < tx;
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = tx <= x;
}

void PetAttackController::MoveBy(float dx) {
    engine::Vector3 at = transform()->position();
    at.x += dx;
    transform()->SetPosition(at);
}

void PetAttackController::Play(const std::string& name, bool loop) {
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (!sk) return;
    const engine::TrackEntry* cur = sk->state.GetCurrent(0);
    // Callers ask for their animation every frame; without this test it would start over each time
    // and never get past its first pose.
    if (cur && cur->animationName() == name && !cur->isComplete()) return;
    sk->state.SetAnimation(0, name, loop);
}

bool PetAttackController::AttackPlaying() const {
    const engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    const engine::TrackEntry* cur = sk ? sk->state.GetCurrent(0) : nullptr;
    if (!cur || cur->isComplete()) return false;
    return cur->animationName() == "attack" || cur->animationName() == "attack1";
}

void PetAttackController::AnimationComplete(const std::string& name) {
    // The looping animations report completions as well, and these must not end an attack or reset
    // the rest.
    if (name == "run" || name == "idle") return;
    isattack = isAttacking = false;
    currentTime = 0.f;
    typeMove = engine::Random::Range(0, 2);
}

void PetAttackController::OnEvent(const engine::AnimationEvent& e) {
    // The event marks the moment of the blow within the animation, so the damage follows the
    // skeleton's speed and not a timer.
    if (e.name != "attack") return;
    if (type != 0)
        HitAround();
    else
        ShootBeam();
}

void PetAttackController::HitAround() {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        const float ex = X(go);
        const bool onSide = isRight ? ex >= x : ex < x;
        // The reach of 2.2 is a little more than the 2.1 that starts a strike, so a target that
        // drifts back slightly before the blow is still hit.
        if (onSide && std::fabs(ex - x) < kMeleeReach) enemy.Hit_Player(PlayerHit(damage, kIndirect, false, false));
    });
}

void PetAttackController::ShootBeam() {
    MeleeTarget* target = Target(_target);
    if (!target) return;
    if (AudioController* audio = AudioController::Instance()) audio->SoundLazePet();
    const engine::Vector3 from = pointAttack ? pointAttack->transform().position() : transform()->position();
    const engine::Vector3 to = _target->transform().position();
    if (bullet) {
        if (engine::GameObject* beam = engine::Instantiate(bullet, transform()->position())) {
            laze = beam;
            if (auto* line = beam->GetComponent<engine::LineRenderer>()) {
                // The line is just the picture of the shot, drawn from the muzzle, or the pet
                // itself without one, to 0.3 above the target's origin. The damage below goes
                // straight to the target and does not depend on it.
                line->SetPosition(0, {from.x, from.y, kBeamZ});
                line->SetPosition(1, {to.x, to.y + kBeamAim, kBeamZ});
            }
            engine::Destroy(beam, kBeamTime);
        }
    } else {
        engine::Log::Error("beam pet \"{}\": no beam template; it hits unseen", gameObject()->name());
    }
    target->Hit_Player(PlayerHit(damage, kIndirect, false, false));
}

void PetAttackController::DestroyPet() {
    // The power ends together with its pet: the shared flag and the effect on the hero are cleared
    // before the pet is removed.
    GameManager::isZodiac = false;
    if (ZodiacOwner* owner = _Player ? _Player->GetComponent<ZodiacOwner>() : nullptr)
        ZodiacPowers::OffZodiacEff(*owner);
    engine::Destroy(gameObject());
}
