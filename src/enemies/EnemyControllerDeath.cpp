// Death: the sequence a killing hit runs once (counters, loot, the way to die, a boss's win, the killed
// event), the throws, the fade-out, and the children that take the place of a shield carrier and of the kinds that
// split.
#include "enemies/EnemyController.h"

#include "combat/HeroTarget.h"
#include "enemies/DroppedLoot.h"
#include "enemies/EnemyDrops.h"
#include "enemies/EnemyKind.h"
#include "enemies/ExplosionRagdoll2D.h"
#include "enemies/RunOutcome.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Indexes into both mission counter arrays, progressMission and progressMissionDaily. A boss kill
// adds to its own slot on top of the melee or gun slot.
constexpr int kMeleeKillSlot = 0;
constexpr int kGunKillSlot = 1;
constexpr int kBossKillSlot = 3;
using namespace EnemyKind;

// The first three are delays before the first fade step. From there 20 steps of 0.05 alpha, 0.05 s
// apart, take about 0.95 s, so a body that fades after 1.2 s is gone about 2.15 s after the kill.
constexpr float kFadeAfterBody = 1.2f;
constexpr float kFadeAfterDie = 0.8f;
constexpr float kFadeWithoutTarget = 0.1f;
constexpr float kFadeEvery = 0.05f;
constexpr float kFadeStep = 0.05f;
constexpr int kFadeSteps = 20;
constexpr int kCoinsPerBurst = 6;
constexpr float kGunRagdollGravity = 20.f;
constexpr float kRagdollGravity = 6.f;
// The push on a ragdoll is a force over one physics step on the figure's mass.
constexpr float kPhysicsStep = 0.02f;

// The lasting and the daily counter move together, so a slot must be a valid index in both arrays.
void Count(int slot) {
    engine::AddSaturating(GameManager::progressMission[static_cast<std::size_t>(slot)], 1);
    engine::AddSaturating(GameManager::progressMissionDaily[static_cast<std::size_t>(slot)], 1);
}

// The enemy's own collider, else the first one among its children.
engine::Collider2D* BodyCollider(const engine::GameObject& go) {
    if (auto* own = go.GetComponent<engine::Collider2D>()) return own;
    return go.GetComponentInChildren<engine::Collider2D>();
}

void SetColliderOff(engine::Collider2D* collider) {
    if (collider) collider->SetEnabled(false);
}

// The plain ragdoll of the template, not its explosion variant.
engine::SkeletonRagdoll2D* PlainRagdoll(const engine::GameObject& go) {
    // The cast is needed because ExplosionRagdoll2D is itself a SkeletonRagdoll2D and turns up in
    // this list too.
    for (auto* ragdoll : go.GetComponents<engine::SkeletonRagdoll2D>())
        if (!dynamic_cast<ExplosionRagdoll2D*>(ragdoll)) return ragdoll;
    return nullptr;
}

// Throws loot upwards with a little random drift to either side. A force of 250 gives 300 to 400
// up and at most 75 sideways. An object with no rigidbody stays where it was spawned.
void Push(engine::GameObject& thrown, float force) {
    auto* body = thrown.GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    const engine::Vector2 v{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(1.2f, 1.6f)};
    body->AddForce(v * force);
}

} // namespace

void EnemyController::DieSpecial() {}

// Runs once per enemy: isdeath turns later calls away at the top. Each path past that check fires
// EnemyKilled exactly once, including the two early returns, so a new early return has to fire it
// as well.
void EnemyController::Die(bool skillHit) {
    if (isdeath) return;
    isdeath = true;
    CancelInvoke("End");
    CancelInvoke("Killyourself");
    // Run at once instead of by its timer, to take the status effect off the body. isdeath must
    // already be set: End then returns before it would put the enemy back into "idle".
    End();
    if (barHP) barHP->SetActive(false);
    // This kind leaves its whole death to DieSpecial: no counter, loot or fade is started here.
    if (typeOfEnemy == kBoss45) {
        DieSpecial();
        EnemyKilled.Invoke(*this);
        return;
    }
    if (isGun) {
        Count(kGunKillSlot);
        // The hero is told of gun kills only; a melee kill just counts.
        if (HeroTarget* hero = Hero()) hero->AfterEnemyDie();
    } else {
        Count(kMeleeKillSlot);
    }
    DropLoot();
    // With no target there is no ragdoll or death animation. The body starts to fade after 0.1 s.
    if (!_target) {
        Invoke("changeColor", kFadeWithoutTarget, [this] { changeColor(); });
        EnemyKilled.Invoke(*this);
        return;
    }
    engine::Rigidbody2D* body = rigi.get();
    // Stops the run or lunge the enemy died in before a branch below freezes or throws the body.
    if (body) body->SetVelocity({0.f, 0.f});
    // For the kinds that stay in place while they end. It switches off the box collider only,
    // unlike DeathNormal, which takes whichever collider BodyCollider finds.
    auto bodyStill = [&] {
        if (body) body->SetIsKinematic(true);
        SetColliderOff(GetComponent<engine::BoxCollider2D>());
    };
    if (IsBoss(typeOfEnemy)) {
        Count(kBossKillSlot);
        // These two bosses collapse as ragdolls. Passing true picks the heavy drop without a push,
        // whatever weapon killed them.
        if (typeOfEnemy == kShover || typeOfEnemy == kBoss44) {
            SetAnim("idle", true);
            DeathRagdoll(true);
            Invoke("changeColor", kFadeAfterBody, [this] { changeColor(); });
        } else {
            DeathNormal();
        }
        // A boss throws a gem and a burst of coins for certain, in addition to what DropLoot gave
        // above.
        InstanceGemDrop();
        InstanceCoinDrop();
        // Only stages below kEndlessStage are won by a boss's death; in endless play the run goes
        // on.
        if (crrStage < kEndlessStage) {
            if (auto* run = _UIGamePlay ? _UIGamePlay->GetComponent<RunOutcome>() : nullptr)
                run->Win();
            else
                engine::Log::Error("boss kind {} died with no play-scene driver to win the stage", typeOfEnemy);
        }
    } else if (typeOfEnemy == kGiant) {
        bodyStill();
        SetAnim("idle", true);
        Invoke("changeColor", kFadeAfterBody, [this] { changeColor(); });
    } else if (typeOfEnemy == kMuzzleShooter) {
        DeathNormal();
    } else if (typeOfEnemy == kShieldCarrier || typeOfEnemy == kSplitter || typeOfEnemy == kHalf ||
               typeOfEnemy == kOtherHalf) {
        if (typeOfEnemy == kShieldCarrier) {
            // End has just set the animation speed to 1.5, so it is put back to 1 for the fall.
            if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = 1.f;
        } else {
            bodyStill();
        }
        // The children come when "fall" ends; until then this enemy stays listed.
        engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
        // A "fall" already under way is left to finish, since starting it again would delay the
        // children. If it cannot be played at all, no animation end would ever call for them, so
        // Split runs directly.
        const bool falling = sk && sk->AnimationName() == "fall";
        if (!falling && !(sk && sk->state.SetAnimation(0, "fall", false))) {
            engine::Log::Error("enemy kind {}: no \"fall\" to end in; its children come at once", typeOfEnemy);
            Split();
        }
    } else {
        SetAnim("idle", true);
        // A skill hit takes precedence over the weapon: it explodes the body even when isGun is
        // set. Otherwise a gun kill drops the body and a melee kill throws it.
        if (skillHit)
            DeathExplode();
        else
            DeathRagdoll(isGun);
        Invoke("changeColor", kFadeAfterBody, [this] { changeColor(); });
    }
    EnemyKilled.Invoke(*this);
}

void EnemyController::checkDropItem() {
    const bool defense = GameManager::isDefense;
    // The upper bound is exclusive, giving 0 to 399 in single-player defense and 0 to 199
    // elsewhere. The same flag must choose both the range and the bands, or rolls would be read
    // against the wrong table. Co-op defense alone does not set it.
    const int roll = engine::Random::Range(0, defense ? kDefenseDropRolls : kDropRolls);
    switch (DropForRoll(roll, defense)) {
    case EnemyDrop::Coins:
        InstanceCoinDrop();
        break;
    case EnemyDrop::Gem:
        InstanceGemDrop();
        break;
    case EnemyDrop::Def:
        InstanceDefDrop();
        break;
    case EnemyDrop::Dmg:
        InstanceDmgDrop();
        break;
    case EnemyDrop::Medal:
        InstanceMedalDrop();
        break;
    case EnemyDrop::Diamond:
        InstanceDiamondDrop();
        break;
    case EnemyDrop::None:
        break;
    }
}

void EnemyController::InstanceCoinDrop() {
    if (!coin) {
        engine::Log::Error("enemy kind {}: no coin template; no coins thrown", typeOfEnemy);
        return;
    }
    // A failed spawn ends the burst, because the remaining throws would use the same template.
    for (int i = 0; i < kCoinsPerBurst; ++i) {
        engine::GameObject* thrown = engine::Instantiate(coin, transform()->position());
        if (!thrown) return;
        Push(*thrown, 250.f);
        // Each throw draws its own worth, from coinDrop to twice coinDrop inclusive. With coinDrop
        // at 10 that is 10 to 20 a throw, or 60 to 120 for the burst of six.
        if (auto* drop = thrown->GetComponent<DroppedLoot>())
            drop->SetCoins(engine::Random::Range(coinDrop, 2 * coinDrop + 1));
    }
}

void EnemyController::InstanceGemDrop() {
    if (!gem) {
        engine::Log::Error("enemy kind {}: no gem template; no gem thrown", typeOfEnemy);
        return;
    }
    if (engine::GameObject* thrown = engine::Instantiate(gem, transform()->position())) Push(*thrown, 240.f);
}

void EnemyController::InstanceDefDrop() {
    if (engine::GameObject* thrown = engine::Instantiate("itemDef", transform()->position())) Push(*thrown, 220.f);
}

void EnemyController::InstanceDmgDrop() {
    if (engine::GameObject* thrown = engine::Instantiate("itemDmg", transform()->position())) Push(*thrown, 220.f);
}

void EnemyController::InstanceMedalDrop() {
    if (engine::GameObject* thrown = engine::Instantiate("medal", transform()->position())) Push(*thrown, 240.f);
}

// The diamond is not pushed; it appears where the enemy died and carries the wave number cWave.
void EnemyController::InstanceDiamondDrop() {
    engine::GameObject* thrown = engine::Instantiate("Diamond", transform()->position());
    if (!thrown) return;
    if (auto* drop = thrown->GetComponent<DroppedLoot>()) drop->SetDropWave(cWave);
}

// Ends the enemy with its "die" animation. The body turns kinematic because its collider goes off,
// and a falling body would otherwise sink through the ground during the animation.
void EnemyController::DeathNormal() {
    SetColliderOff(BodyCollider(*gameObject()));
    if (engine::Rigidbody2D* body = rigi.get()) body->SetIsKinematic(true);
    SetAnim("die", false);
    Invoke("changeColor", kFadeAfterDie, [this] { changeColor(); });
}

// Does not start the fade itself: the caller schedules changeColor, so an enemy with no ragdoll
// still disappears.
void EnemyController::DeathRagdoll(bool isG) {
    SetColliderOff(GetComponent<engine::Collider2D>());
    if (engine::Rigidbody2D* body = rigi.get()) body->SetIsKinematic(true);
    engine::SkeletonRagdoll2D* ragdoll = PlainRagdoll(*gameObject());
    if (!ragdoll) {
        engine::Log::Error("enemy kind {}: no ragdoll; the body only fades", typeOfEnemy);
        return;
    }
    if (isG) {
        // A gun kill drops as a heavy body, without a push.
        ragdoll->gravityScale = kGunRagdollGravity;
        ragdoll->launch = {0.f, 0.f};
    } else {
        ragdoll->gravityScale = kRagdollGravity;
        // The throw goes away from the target: an enemy to its left flies left. With no target, or
        // at the same x, it flies right.
        const bool leftOfTarget = _target && X() < _target->transform().position().x;
        const engine::Vector2 away{leftOfTarget ? -1.2f : 1.2f, 2.f};
        // Half the throws draw 16000 to 17999 and half 18000 to 23999, which favours the weaker
        // ones. As a launch speed, 18000 on a mass of 10 is 18000 * 0.02 / 10 = 36, so the body
        // leaves at 43.2 sideways and 72 up.
        const int force = engine::Random::Range(0, 2) == 0 ? engine::Random::Range(16000, 18000)
                                                           : engine::Random::Range(18000, 24000);
        ragdoll->launch = away * (static_cast<float>(force) * kPhysicsStep / ragdoll->mass);
    }
    ragdoll->Apply();
}

void EnemyController::DeathExplode() {
    auto* ragdoll = GetComponent<ExplosionRagdoll2D>();
    SetColliderOff(BodyCollider(*gameObject()));
    if (engine::Rigidbody2D* body = rigi.get()) body->SetIsKinematic(true);
    if (!ragdoll) {
        engine::Log::Error("enemy kind {}: no explosion ragdoll; the body only fades", typeOfEnemy);
        return;
    }
    // Only the side is handed over, true when the enemy stands left of its target. The launch is
    // zeroed so that no common push is added to the explosion.
    ragdoll->isLeft = _target && X() < _target->transform().position().x;
    ragdoll->launch = {0.f, 0.f};
    ragdoll->Apply();
}

// One fade step, which re-arms itself until the twentieth. Alpha is worked out from the step
// count, so the fifth call gives 0.75, and the clamp stops rounding from taking the last step
// below zero.
void EnemyController::changeColor() {
    ++fadeSteps_;
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get())
        sk->skeleton.color.a = std::max(0.f, 1.f - kFadeStep * static_cast<float>(fadeSteps_));
    if (fadeSteps_ < kFadeSteps) {
        Invoke("changeColor", kFadeEvery, [this] { changeColor(); });
        return;
    }
    // Drops every delayed call still pending on this enemy before it is destroyed. It leaves
    // AllEnemy only here, so a fading body is still listed and readers of the list have to check
    // isdeath.
    CancelInvoke();
    engine::GameObject* self = gameObject();
    std::erase_if(GameManager::AllEnemy, [self](const auto& entry) { return !entry || entry.get() == self; });
    engine::Destroy(self);
}

// Puts the children in this enemy's place and removes it. The halves split only when dead, while a
// splitter and a carrier need no isdeath. One splitter thus yields two halves, and those yield
// four quarters.
void EnemyController::Split() {
    std::vector<int> kinds;
    // In the co-op match no brawler gets up: the shield carrier only goes.
    if (typeOfEnemy == kShieldCarrier && !GameManager::isDefenseMultiplayer) kinds = {kBrawler};
    if (typeOfEnemy == kSplitter) kinds = {kHalf, kOtherHalf};
    if (typeOfEnemy == kHalf && isdeath) kinds = {kQuarter, kQuarter};
    if (typeOfEnemy == kOtherHalf && isdeath) kinds = {kOtherQuarter, kOtherQuarter};
    if (kinds.empty()) {
        // With no child to leave, a dead carrier must still be removed here, as its branch in Die
        // schedules no fade.
        if (typeOfEnemy == kShieldCarrier && isdeath) Remove();
        return;
    }
    const engine::Vector3 at = transform()->position();
    // Taken once from the parent, so all children face the same way, towards the target.
    const bool right = _target && X() < _target->transform().position().x;
    for (int kind : kinds) {
        engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), at);
        if (!go) continue;
        auto* child = go->GetComponent<EnemyController>();
        if (!child) {
            engine::Log::Error("\"Enemy/{}\" is no enemy; kind {} leaves no child there", kind, typeOfEnemy);
            engine::Destroy(go);
            continue;
        }
        // Outfit, flags and stats go in before EnsureStarted so that the child starts with them.
        // The "up" animation and the facing come after it.
        child->idWear = idWear;
        child->idColor = idColor;
        // The brawler of a shield carrier gets up where it fell, in its outfit, and cannot be hurt until it stands.
        if (typeOfEnemy == kShieldCarrier) child->isFall = child->isInstance = true;
        // Defense children inherit the parent's base health, damage and wave; endless ones get its
        // coin value instead of the wave. In an ordinary stage neither call is made.
        if (GameManager::isDefense || GameManager::isDefenseMultiplayer)
            child->SetDataDefense(crrhpB, crrdmgB, cWave);
        else if (crrStage >= kEndlessStage)
            child->SetDataEndless(crrhpB, crrdmgB, endlessCoin_);
        child->EnsureStarted();
        if (typeOfEnemy == kShieldCarrier)
            if (engine::SkeletonAnimation* sk = child->skeletonAnimationHead.get())
                sk->state.SetAnimation(0, "up", false);
        child->FaceRight(right);
        GameManager::AllEnemy.emplace_back(go);
    }
    // Comes after the children are listed, so AllEnemy does not run empty between parent and
    // children when at least one was made.
    Remove();
}

// Takes the enemy away at once, with no fade. Empty entries are swept out of the list in the same
// pass.
void EnemyController::Remove() {
    engine::GameObject* self = gameObject();
    std::erase_if(GameManager::AllEnemy, [self](const auto& entry) { return !entry || entry.get() == self; });
    engine::Destroy(self);
}
