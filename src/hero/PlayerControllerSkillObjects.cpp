// What the skills place in the world: rows of projectiles and effects ahead of the hero, the spin's disc, the
// mace's blow, the shield wall, the scythe's zones, the blade's step and its two swords, the whip's blades and
// swords. Each routine reads the hero's position, facing and damage at every step.
#include "combat/BulletController.h"
#include "combat/WeaponTier.h"
#include "hero/CompleteAnim.h"
#include "hero/PlayerController.h"
#include "hero/Skill2Scythe.h"
#include "hero/Skill3WhipSword.h"
#include "hero/Skill3Xoay.h"
#include "hero/SkillLongSword.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "shell/AudioController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRowGap = 0.05f;
constexpr std::size_t kSpin = 4;
constexpr float kSpinPush = 800.f;
constexpr float kShieldAhead = 0.5f;
constexpr float kScytheTime = 10.f;
constexpr float kSoulFlight = 0.5f;
constexpr float kSoulTime = 15.f;
constexpr float kLongSwordTime = 20.f;
constexpr engine::Vector2 kWhipFrom{1.4f, 2.8f};
constexpr float kWhipFan = 0.25f;
constexpr float kWhipSteepest = 0.05f;
constexpr float kWhipPush = 800.f;
constexpr float kRecallGap = 0.03f;
constexpr float kRecallSpeed = 35.f;

// DAMAGE on whichever hitting part the object has.
void SetDamage(engine::GameObject& go, int damage) {
    // The first part found takes the damage: an object with both a BulletController and a
    // CompleteAnim gets it on the BulletController alone.
    if (auto* shot = go.GetComponent<BulletController>())
        shot->damageBullet = damage;
    else if (auto* effect = go.GetComponent<CompleteAnim>())
        effect->damage = damage;
    else
        engine::Log::Error("hero: skill object \"{}\" has nothing that hits", go.name());
}

void Push(engine::GameObject& go, engine::Vector2 force) {
    if (auto* body = go.GetComponent<engine::Rigidbody2D>()) body->AddForce(force);
}

} // namespace

// The distance ahead is turned by the facing: with ahead 1.5 the object lands at x + 1.5 facing
// right and x - 1.5 facing left. Null means the prefab is missing or nothing was created, so
// callers check the result before using it.
engine::GameObject* PlayerController::PlaceSkillObject(const char* path, float ahead, float up, bool mirror) {
    const engine::Prefab* prefab = engine::Resources::Load(path);
    if (!prefab) {
        engine::Log::Error("hero: no skill object \"{}\"; the skill places nothing", path);
        return nullptr;
    }
    const engine::Vector3 at = transform()->position() + engine::Vector3{isright ? ahead : -ahead, up, 0.f};
    engine::GameObject* go = engine::Instantiate(prefab, at);
    // Taking the absolute value first makes the result negative whatever sign the prefab's own
    // scale has.
    if (go && mirror && !isright) {
        const engine::Vector3 s = go->transform().localScale();
        go->transform().SetLocalScale({-std::abs(s.x), s.y, s.z});
    }
    return go;
}

// Damage is given in halves of the weapon damage so that one and a half times fits in whole
// numbers: with damage 15, halves 3 gives 45 / 2 = 22 and halves 4 gives 30. The path is held as a
// bare pointer across the waits, so it must outlive the routine, as the literals passed below do.
engine::Routine PlayerController::ShowSkillRow(const char* path, int count, float first, float gap, bool mirror,
                                               int halves) {
    co_await engine::Wait(kRowGap);
    for (int i = 0; i < count; ++i) {
        if (AudioController* audio = AudioController::Instance()) audio->SoundCloudSkill3();
        // A step that places nothing does not end the row; the sound and the timing of the later
        // steps stay the same.
        if (engine::GameObject* go = PlaceSkillObject(path, first + gap * static_cast<float>(i), 0.f, mirror))
            SetDamage(*go, damagePlayerWp * halves / 2);
        // No wait after the last object, so the routine ends as soon as the row is complete.
        if (i + 1 < count) co_await engine::Wait(kRowGap);
    }
}

// Not a coroutine itself: it hands back the row's routine for the caller to run. The four objects
// stand 1.5, 2.2, 2.9 and 3.6 ahead.
engine::Routine PlayerController::ShowSkill1SwordAndShield() {
    return ShowSkillRow("EffectGP/SkillSwordAndShield", 4, 1.5f, 0.7f, false, 3);
}

// Seven objects from 0.5 to 4.7 ahead, mirrored when the hero faces left, each at one and a half
// times the weapon damage.
engine::Routine PlayerController::ShowSkill2Double() {
    return ShowSkillRow("EffectGP/Skill2Double", 7, 0.5f, 0.7f, true, 3);
}

// Four objects from 0.8 to 3.8 ahead; halves 4 makes each hit for twice the weapon damage.
engine::Routine PlayerController::ShowSkill3Cloud() {
    return ShowSkillRow("EffectGP/Skill3Cloud", 4, 0.8f, 1.f, true, 4);
}

void PlayerController::ShowSkill3Xoay() {
    engine::GameObject* go = PlaceSkillObject("EffectGP/Skill3Xoay", 0.4f, 1.f, false);
    if (!go) return;
    // The look is optional: a disc without this component still gets its push and its damage.
    if (auto* look = go->GetComponent<Skill3Xoay>()) look->indexXoay = WeaponTier(kSpin);
    Push(*go, {isright ? kSpinPush : -kSpinPush, 0.f});
    SetDamage(*go, 3 * damagePlayerWp);
}

void PlayerController::ShowSkill2Chuy() {
    if (engine::GameObject* go = PlaceSkillObject("EffectGP/Skill2Chuy", 0.f, 0.f, false))
        SetDamage(*go, 4 * damagePlayerWp);
}

// The turn is done here because the mirror option of PlaceSkillObject flips for the left side, the
// opposite of what this picture needs.
void PlayerController::ShowShieldSpecial() {
    // The wall's picture faces left: it is turned round on the right.
    engine::GameObject* go = PlaceSkillObject("ShieldSpecial", kShieldAhead, 0.f, false);
    if (go && isright) {
        const engine::Vector3 s = go->transform().localScale();
        go->transform().SetLocalScale({-std::abs(s.x), s.y, s.z});
    }
}

void PlayerController::ShowSkill2Scythe() {
    engine::GameObject* go = PlaceSkillObject("EffectGP/Skill2Scythe", 0.f, 0.f, false);
    if (!go) return;
    // The damage sits on Skill2Scythe, which SetDamage does not look for, so it is set directly.
    // It is fixed at the cast, at half the weapon damage rounded down.
    if (auto* zones = go->GetComponent<Skill2Scythe>())
        zones->damage = damagePlayerWp / 2;
    else
        engine::Log::Error("hero: the scythe's zones carry no damage");
    // As a child at local zero the zones stay centred on the hero wherever it walks during their
    // 10 seconds.
    go->transform().SetParent(transform(), false);
    go->transform().SetLocalPosition({});
    engine::Destroy(go, kScytheTime);
}

void PlayerController::BladeStep() {
    engine::Vector3 at = transform()->position();
    // The step is cut at the stage edge: one unit short of kMaxX, a step to the right covers one
    // unit instead of three. An enemy barrier is not considered here; ClampToStage applies it on
    // the next frame update.
    at.x = std::clamp(at.x + (isright ? 3.f : -3.f), kMinX, kMaxX);
    transform()->SetPosition(at);
}

// Wakes an object of the scene instead of creating one. It glides in x alone to where the hero
// stood at the cast; while it is active and within 5 units, Tail raises the weapon damage.
void PlayerController::ShowSoulLsword() {
    engine::GameObject* soul = SoulLsword.get();
    if (!soul) {
        engine::Log::Error("hero: the scene has no soul sword; the skill summons nothing");
        return;
    }
    soul->SetActive(true);
    engine::Tween::MoveX(&soul->transform(), transform()->position().x, kSoulFlight).SetEase(engine::Ease::Linear);
    StartCoroutine(HideSoulLsword());
}

engine::Routine PlayerController::HideSoulLsword() {
    co_await engine::Wait(kSoulTime);
    // The handle is read again after the wait, since the object may have gone in those 15 seconds.
    if (engine::GameObject* soul = SoulLsword.get()) soul->SetActive(false);
}

void PlayerController::ShowLsword() {
    engine::GameObject* sword = lsword.get();
    SkillLongSword* skill = sword ? sword->GetComponent<SkillLongSword>() : nullptr;
    // Covers both a missing sword and one without SkillLongSword, so the sword is not shown unless
    // it can be started.
    if (!skill) {
        engine::Log::Error("hero: the scene has no long sword; the skill summons nothing");
        return;
    }
    sword->SetActive(true);
    // Sets the facing at the cast; as long as the sword is active, Movement turns it along with
    // the running hero.
    if (engine::SkeletonAnimation* sk = skill->skeletonLongSword.get()) sk->skeleton.flipX = !isright;
    skill->ChayStart(damagePlayerWp * 3 / 2);
    StartCoroutine(HideLsword());
}

engine::Routine PlayerController::HideLsword() {
    co_await engine::Wait(kLongSwordTime);
    if (engine::GameObject* sword = lsword.get()) sword->SetActive(false);
}

void PlayerController::ThrowWhipBlades() {
    // Blades of an earlier throw still out would otherwise be left behind for good.
    DestroyBullet();
    const float side = isright ? 1.f : -1.f;
    for (std::size_t i = 0; i < _sk2Whip.size(); ++i) {
        // Facing right the directions are (0.05, -1), (0.30, -1), (0.55, -1) and so on: the first
        // blade drops almost straight down at about -87 degrees and each later one flies flatter.
        // Facing left only the sign of x changes.
        const engine::Vector2 d{side * (kWhipFan * static_cast<float>(i) + kWhipSteepest), -1.f};
        // Emptied before placing, so a blade that cannot be created leaves an empty slot, which
        // the recall skips, and not a stale handle.
        _sk2Whip[i].reset();
        engine::GameObject* go = PlaceSkillObject("EffectGP/Skill2Whip", kWhipFrom.x, kWhipFrom.y, false);
        if (!go) continue;
        go->transform().SetRotation(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
        _sk2Whip[i] = go;
        // Normalized so that a slanted blade gets the same push as a steep one, although its raw
        // direction is longer.
        Push(*go, d.normalized() * kWhipPush);
        SetDamage(*go, damagePlayerWp * 3 / 2);
    }
}

// Calls the blades back from the last slot to the first, 0.03 seconds apart. Slot 0 comes last and
// therefore carries the clean-up of them all, so the loop must keep running down.
engine::Routine PlayerController::Skill2WhipReturn(engine::Vector3 posBack) {
    for (int i = static_cast<int>(_sk2Whip.size()) - 1; i >= 0; --i) {
        co_await engine::Wait(kRecallGap);
        engine::GameObject* blade = _sk2Whip[static_cast<std::size_t>(i)].get();
        if (!blade) {
            // The last slot clears what is left even when its own blade is gone.
            if (i == 0) DestroyBullet();
            continue;
        }
        // Stops the flight from the throw, which would otherwise keep moving the blade against the
        // tween.
        if (auto* body = blade->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({});
        // With SetSpeedBased the third argument is units per second, not a duration: at 35 a blade
        // 7 units away needs 0.2 seconds.
        auto move = engine::Tween::Move(&blade->transform(), posBack, kRecallSpeed)
                        .SetSpeedBased()
                        .SetEase(engine::Ease::Linear);
        if (i == 0) move.OnComplete([this] { DestroyBullet(); });
    }
}

void PlayerController::RecallWhipBlades() {
    // The meeting point, one unit above the hero's position, is fixed at the call; walking on does
    // not move it.
    StartCoroutine(Skill2WhipReturn(transform()->position() + engine::Vector3{0.f, 1.f, 0.f}));
}

void PlayerController::ShowSkill3Whip() {
    // Both swords start at the same spot and differ only in isRight, whatever way the hero faces.
    // If one cannot be placed the other still appears.
    for (const bool right : {true, false}) {
        engine::GameObject* go = PlaceSkillObject("EffectGP/Skill3Whip", 0.f, 0.f, false);
        if (!go) continue;
        if (auto* sword = go->GetComponent<Skill3WhipSword>()) {
            sword->dmg = 2 * damagePlayerWp;
            sword->isRight = right;
        }
    }
}
