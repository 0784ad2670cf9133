// What the skeleton's events do: one table from (kind, animation, event) to an action, and the actions
// themselves — melee hits, pushes, stuns, shots, the beam, the flame, the witch's heal and the kamikaze blast.
// Shots and blasts carry the enemy only as a weak reference, and nothing they do later calls back into it.
#include "enemies/EnemyController.h"

#include "combat/BulletController.h"
#include "combat/CastleTarget.h"
#include "combat/Explode.h"
#include "combat/HeroTarget.h"
#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ClippedSprite.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr float kShotForce = 550.f;
constexpr float kMeleeHeight = 0.4f;
constexpr float kWideHeight = 0.6f;
constexpr float kWideReach = 0.5f;
constexpr float kPushHeight = 0.5f;
constexpr float kPushSeconds = 0.5f;
constexpr float kBeamReach = 4.5f;
constexpr float kBeamSeconds = 0.1f;
constexpr float kFlameReach = 3.6f;
constexpr float kFlameHeight = 0.9f;
constexpr int kFlameDamage = 150;
constexpr int kHotFlameDamage = 300;
constexpr int kHotFlameStage = 150;
constexpr int kKamikazeFactor = 4;
constexpr int kVolleyPairs = 7;

float AimAngle(engine::Vector2 d) { return std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg; }
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
engine::Vector3 Pos(const engine::GameObject& go) { return go.transform().position(); }

engine::PathOptions PathOf(int resolution, float lookAhead) {
    engine::PathOptions o;
    o.resolution = resolution;
    o.lookAhead = lookAhead;
    return o;
}

// The slow burst where a poison shot's path ends. It knows only the shot, so a second shot in flight or a
// shooter gone in between changes nothing.
void ExplodeSlow(const engine::WeakRef<engine::GameObject>& shot) {
    if (!shot) return;
    engine::Instantiate("ExplodeEnemy15", Pos(*shot));
    engine::Destroy(shot.get());
}

using Action = void (*)(EnemyController&);

// One row: kinds from..to, the animation that raised the event (empty for any) and the event's name.
// The first row that matches acts; rows with no action stop the search, so a kind can opt out.
struct Row {
    int from, to;
    std::string_view animation;
    std::string_view event;
    Action action;
};

using namespace EnemyKind;

constexpr int kAny = 1000;

// The order of the rows matters. A row that names an animation must stand before the row of the
// same kind that leaves it empty: the kamikaze's "attack" event in "attack1" throws a bomb, and in
// another animation it falls to the next row and explodes. The other way round, the bomb row could
// not be reached. The broad melee row stands last to take what the rows above left.
const Row kRows[] = {
    {kFirstOrdinary, kAny, {}, "chuyen", [](EnemyController& e) { e.Combo(); }},
    {kFirstOrdinary, kAny, {}, "end", [](EnemyController& e) { e.EndFlame(); }},
    {kBossKorvath, kBossKorvath, {}, "attack1", [](EnemyController& e) { e.attackPlayer(); }},
    {kBeamBoss, kBeamBoss, {}, "attack1", [](EnemyController& e) { e.MoveEnemy(550.f); }},
    {kFirstOrdinary, kAny, {}, "attack2", [](EnemyController& e) { e.attackPlayer(); }},
    {kStomper, kStomper, {}, "footstep", [](EnemyController& e) { e.MoveEnemy(410.f); }},
    {kLunger, kLunger, {}, "footstep", [](EnemyController& e) { e.MoveEnemy(350.f); }},

    {kShooter, kShooter, {}, "attack", [](EnemyController& e) { e.ShowBullet(0.8f, 0.8f, 0.f, false); }},
    {kFanShooter, kFanShooter, {}, "attack", [](EnemyController& e) { e.ShowBulletEnemy3(); }},
    {kPistol, kPistol, {}, "attack", [](EnemyController& e) { e.ShowBullet(0.8f, 0.7f, 0.f, false); }},
    {kGunner,
     kGunner,
     {},
     "attack",
     [](EnemyController& e) {
         // The co-op match plays its enemies' shots silently.
         if (!GameManager::isDefenseMultiplayer)
             if (AudioController* audio = AudioController::Instance()) audio->SoundGun4();
         e.ShowBullet(0.8f, 0.7f, 0.f, false);
     }},
    {kAimedShooter, kAimedShooter, {}, "attack", [](EnemyController& e) { e.SetWayBullet(400.f); }},
    {kStunner, kStunner, {}, "attack", [](EnemyController& e) { e.StunStrike(); }},
    {kKamikaze, kKamikaze, "attack1", "attack", [](EnemyController& e) { e.ThrowBomb(); }},
    {kKamikaze, kKamikaze, {}, "attack", [](EnemyController& e) { e.SelfExplode(); }},
    {kHoverShooter, kHoverShooter, {}, "attack", [](EnemyController& e) { e.ShowBulletEnemy13(); }},
    {kPoisoner, kPoisoner, {}, "attack", [](EnemyController& e) { e.SetWayPoison(); }},
    {kMuzzleShooter,
     kMuzzleShooter,
     {},
     "attack",
     [](EnemyController& e) {
         // The muzzle's world position goes in with typeB set, so StraightShot uses it as it is
         // instead of mirroring it by facing.
         if (!e.pointAttack) return;
         const engine::Vector3 at = Pos(*e.pointAttack);
         e.ShowBullet(at.x, at.y, at.z, true);
     }},
    {kWitch, kWitch, "attack1", "attack", [](EnemyController& e) { e.InstanceBlockShield(); }},
    {kWitch,
     kWitch,
     {},
     "attack",
     [](EnemyController& e) {
         if (!e.target) return;
         if (auto* ally = e.target->GetComponent<EnemyController>()) ally->BuffHP();
     }},
    {kFirstUnused, kLastUnused, {}, "attack", nullptr},
    {kFirstClassBoss, kAny, {}, "attack", nullptr},
    {kCharger, kCharger, "attack3", "attack", [](EnemyController& e) { e.ShowBullet2(0.6f, 1.f, 0.f); }},
    {kCharger, kCharger, "attack2", "attack", [](EnemyController& e) { e.LineShot(); }},
    {kCharger, kCharger, {}, "attack", nullptr},
    {kSweeper, kSweeper, "attack3", "attack", [](EnemyController& e) { e.SweepStrike(); }},
    {kShover, kShover, "attack1", "attack",
     [](EnemyController& e) {
         e.attackPlayer();
         e.DayPlayer(2.f);
     }},
    {kFlameBoss, kFlameBoss, "attack1", "attack",
     [](EnemyController& e) {
         e.attackPlayer();
         e.DayPlayer(2.f);
     }},
    {kFlameBoss,
     kFlameBoss,
     {},
     "attack",
     [](EnemyController& e) {
         e.isSkill = true;
         e.FirePlayer();
     }},
    {kFloater, kFloater, "attack1", "attack",
     [](EnemyController& e) {
         e.countBullet = 0;
         e.ShowBulletBoss5();
     }},
    {kFloater,
     kFloater,
     {},
     "attack",
     [](EnemyController& e) { e.StartCoroutine(e.ShowBullet2Boss5(), "ShowBullet2Boss5"); }},
    {kStunBoss, kStunBoss, "attack2", "attack", [](EnemyController& e) { e.attackPlayer(); }},
    {kStunBoss,
     kStunBoss,
     {},
     "attack",
     [](EnemyController& e) {
         e.attackPlayer();
         e.StunChance(e.distanceAttack + kWideReach, kWideHeight, 39);
     }},
    {kRanger, kRanger, "attack3", "attack",
     [](EnemyController& e) {
         if (e.distance < 3.f && e.HeroWithin(kWideHeight)) e.HitHero(e.damageEnemy);
     }},
    {kRanger, kRanger, "attack2", "attack", [](EnemyController& e) { e.SetWayBulletBoss7(); }},
    {kRanger, kRanger, {}, "attack", [](EnemyController& e) { e.SetWayBullet1Boss7(); }},
    {kBeamBoss, kBeamBoss, "attack1", "attack", [](EnemyController& e) { e.ShowBullet(0.55f, 1.05f, 0.f, false); }},
    {kBeamBoss, kBeamBoss, "attack2", "attack", [](EnemyController& e) { e.Beam(); }},
    {kBeamBoss, kBeamBoss, {}, "attack", nullptr},
    {kFirstOrdinary, kBossKorvath, {}, "attack", [](EnemyController& e) { e.attackPlayer(); }},
};

} // namespace

// Takes the first row whose kind range, event and animation agree, then returns even if that row
// has no action; this return is what lets an empty row block the ones below it. An event that
// matches no row does nothing.
void EnemyController::OnEvent(std::string_view animation, std::string_view event) {
    for (const Row& r : kRows) {
        if (typeOfEnemy < r.from || typeOfEnemy > r.to || r.event != event) continue;
        if (!r.animation.empty() && r.animation != animation) continue;
        if (r.action) r.action(*this);
        return;
    }
}

// BossKorvath reads both fields to choose the next swing: with next set and countAttack at 1 it
// plays "attack2".
void EnemyController::Combo() {
    next = true;
    ++countAttack;
}

// Ends the flame on both sides: the visible object is destroyed, and isRay going false stops the
// Flame loop at its next test. The "end" event brings other kinds here too, so this must also work
// without a flame.
void EnemyController::EndFlame() {
    isSkill = false;
    if (firee) engine::Destroy(firee.get());
    isRay = false;
}

HeroTarget* EnemyController::Hero() const { return player ? player->GetComponent<HeroTarget>() : nullptr; }

// Compares height alone, above or below: a hero 0.3 away passes kMeleeHeight, one 0.5 away does
// not. Without a player the answer is false.
bool EnemyController::HeroWithin(float height) const {
    return player && std::fabs(Pos(*player).y - transform()->position().y) <= height;
}

void EnemyController::HitHero(int damage) {
    if (HeroTarget* hero = Hero())
        hero->getHit_Enemy(damage, gameObject());
    else
        engine::Log::Warn("enemy kind {}: no hero to hit", typeOfEnemy);
}

// In the defence modes the hit goes to _target. Otherwise it goes to player and must also pass a
// height test and, for kinds other than kStunBoss, a facing test.
void EnemyController::attackPlayer() {
    if (GameManager::isDefense || GameManager::isDefenseMultiplayer) {
        // The fighter it fights or the castle, within reach whatever the height and facing.
        if (!_target || distance >= distanceAttack + kWideReach) return;
        if (auto* fighter = _target->GetComponentInParent<HeroTarget>()) {
            fighter->getHit_Enemy(damageEnemy, gameObject());
            if (typeOfEnemy == kGiant) DayPlayer(2.f);
        } else if (auto* castle = _target->GetComponentInParent<CastleTarget>()) {
            castle->GetHit(damageEnemy);
        }
        return;
    }
    if (!player) return;
    // This kind returns before the facing test, so it strikes on both sides, with half a unit more
    // reach and a height limit of 0.6 instead of 0.4.
    if (typeOfEnemy == kStunBoss) {
        if (distance < distanceAttack + kWideReach && HeroWithin(kWideHeight)) HitHero(damageEnemy);
        return;
    }
    const float heroX = Pos(*player).x;
    const bool faced = isRight ? heroX >= X() : heroX < X();
    if (distance < distanceAttack && HeroWithin(kMeleeHeight) && faced) {
        HitHero(damageEnemy);
        if (typeOfEnemy == kGiant) DayPlayer(2.f);
    }
}

// The roll comes after reach and height have passed. The comparison includes chance itself, so 19
// lets the twenty values 0 to 19 win.
void EnemyController::StunChance(float reach, float height, int chance) {
    if (distance < reach && HeroWithin(height) && engine::Random::Range(0, 100) <= chance)
        if (HeroTarget* hero = Hero()) hero->Sock();
}

// The hit is tried on each strike, the stun just once: countBullet becomes 1 after the first try,
// whether or not it stunned, and blocks later tries until it is set back to 0.
void EnemyController::StunStrike() {
    attackPlayer();
    if (GameManager::isDefense || countBullet != 0) return;
    StunChance(distanceAttack, kMeleeHeight, 19);
    countBullet = 1;
}

// The hit tests distance alone, not height or facing. countBullet counts missed strikes too, and
// the equality lets just the fourth push. DayPlayer has a shorter reach of its own, so that strike
// can hit without pushing.
void EnemyController::SweepStrike() {
    if (distance < distanceAttack + kWideReach) HitHero(damageEnemy);
    if (++countBullet == 4) DayPlayer(1.f);
}

// Slides the hero posx away from the enemy. With the enemy at 2, the hero at 3 and posx 2, the
// hero ends at 5; from 1 it would end at -1. At equal x the push goes left.
void EnemyController::DayPlayer(float posx) {
    if (!player || distance >= distanceAttack || !HeroWithin(kPushHeight)) return;
    const float heroX = Pos(*player).x;
    const float to = X() < heroX ? heroX + posx : heroX - posx;
    engine::Tween::MoveX(&player->transform(), to, kPushSeconds).SetEase(engine::Ease::Linear);
}

// HealthMaxEnemy is the health left, currentHealthMax the full amount and HP the size of one heal.
// A dead enemy is refused, so a late heal cannot raise its health again.
void EnemyController::BuffHP() {
    if (isdeath) return;
    HealthMaxEnemy += static_cast<float>(HP);
    const engine::Vector3 p = transform()->position();
    if (engine::GameObject* eff = engine::Instantiate("Eff/EffHp", p - engine::Vector3{0.f, 0.4f, 0.f}))
        engine::Destroy(eff, 0.5f);
    engine::ClippedSprite* bar = ClipHealthEnemy.get();
    if (HealthMaxEnemy < currentHealthMax) {
        // The clip's x is the share of health lost, so healing lowers it. With HP 20 and a full
        // health of 200, 0.5 becomes 0.4; the floor of 0 keeps the clip from starting before the
        // bar.
        if (bar)
            bar->SetClipRect(std::max(0.f, bar->clipRect().x - static_cast<float>(HP) / currentHealthMax), 0.f, 1.f,
                             1.f);
    } else {
        HealthMaxEnemy = currentHealthMax;
        if (bar) bar->SetClipRect(0.f, 0.f, 1.f, 1.f);
    }
}

void EnemyController::InstanceBlockShield() {
    if (HeroTarget* hero = Hero()) hero->InstanceShieldBlockPlayer();
}

// Creates a shot and fills in its BulletController. With carriesDamage false the template's own
// damage stays, and with returnsDamage false _tar is left alone. The result is null when the
// template is missing or creation fails, so callers test it or hand it to Launch, which accepts
// null.
engine::GameObject* EnemyController::MakeShot(Template from, engine::Vector3 at, float rotation, bool returnsDamage,
                                              bool carriesDamage) {
    if (!from) {
        engine::Log::Warn("enemy kind {}: no shot template", typeOfEnemy);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(from, at, rotation);
    if (!go) return nullptr;
    if (auto* shot = go->GetComponent<BulletController>()) {
        if (carriesDamage) shot->damageBullet = damageEnemy;
        if (returnsDamage) shot->_tar = gameObject();
    }
    return go;
}

void EnemyController::Launch(engine::GameObject* shot, engine::Vector2 force) {
    if (!shot) return;
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->AddForce(force);
}

void EnemyController::StraightShot(Template from, engine::Vector3 posA, bool typeB) {
    // With typeB the point is a world position. Otherwise it is an offset written for facing
    // right: for an enemy at x 5 facing left, 0.8 gives 4.2.
    const engine::Vector3 at =
        typeB ? posA : transform()->position() + (isRight ? posA : engine::Vector3{-posA.x, posA.y, posA.z});
    engine::GameObject* go = MakeShot(from, at, 0.f);
    if (!go) return;
    if (isRight) go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    Launch(go, {isRight ? kShotForce : -kShotForce, 0.f});
}

void EnemyController::ShowBullet(float posA_x, float posA_y, float posA_z, bool typeB) {
    StraightShot(bullet, {posA_x, posA_y, posA_z}, typeB);
}

void EnemyController::ShowBullet2(float posA_x, float posA_y, float posA_z) {
    StraightShot(bullet2, {posA_x, posA_y, posA_z}, false);
}

// Fires a fan, with s turning both the start offset and the direction to the faced side. The
// directions are not normalised: the outer two lean about 8.5 degrees and get a force of about
// 506, against 550 in the middle.
void EnemyController::ShowBulletEnemy3() {
    const float s = isRight ? 1.f : -1.f;
    LoadBullet(0.8f * s, 0.8f, 0.f, s, 0.f, 550.f);
    LoadBullet(0.8f * s, 0.8f, 0.f, s, 0.15f, 500.f);
    LoadBullet(0.8f * s, 0.8f, 0.f, s, -0.15f, 500.f);
}

void EnemyController::LoadBullet(float pos_x, float pos_y, float pos_z, float dir_x, float dir_y, float force) {
    const engine::Vector2 dir{dir_x, dir_y};
    Launch(MakeShot(bullet, transform()->position() + engine::Vector3{pos_x, pos_y, pos_z}, AimAngle(dir)),
           dir * force);
}

void EnemyController::ShowBulletEnemy13() {
    if (!player || !pointAttack) return;
    const engine::Vector3 from = Pos(*pointAttack);
    const engine::Vector2 d = Flat(Pos(*player) + engine::Vector3{0.f, 0.4f, 0.f} - from);
    engine::GameObject* go = MakeShot(bullet, from, AimAngle(d));
    if (!go) return;
    go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    Launch(go, d.normalized() * 400.f);
}

// Relies on the aim already held in angle and vecAngleFow, so both must be current when the event
// arrives. speedBullet scales the force, and the last argument leaves the shot's _tar unset.
void EnemyController::SetWayBullet(float speedBullet) {
    const engine::Vector3 at = transform()->position() + engine::Vector3{isRight ? 0.8f : -0.8f, 0.7f, 0.f};
    Launch(MakeShot(bullet, at, angle + 180.f, false), engine::Vector2{vecAngleFow.x, vecAngleFow.y} * speedBullet);
}

void EnemyController::SetWayPoison() {
    const Object& aim = GameManager::isDefense ? _target : player;
    if (!aim || !pointAttack) return;
    // The co-op poison keeps the damage its template gives it.
    engine::GameObject* go = MakeShot(bullet, Pos(*pointAttack), 0.f, true, !GameManager::isDefenseMultiplayer);
    if (!go) return;
    hm = go;
    const engine::Vector3 p = transform()->position();
    posAttack[1] =
        Pos(*aim) + engine::Vector3{engine::Random::Range(0.f, 0.2f), engine::Random::Range(0.1f, 0.3f), 0.f};
    const float h = engine::Vector3::Distance(posAttack[1], p);
    // The middle waypoint lies halfway across, raised above the enemy by half the throw's
    // distance. From (0, 0) to (4, 0) the path goes through (2, 2), so longer throws arc higher.
    posAttack[0] = {(posAttack[1].x + p.x) / 2.f, h / 2.f + p.y, 0.f};
    // The tween is speed-based, so 6 is units per second and not a duration. The callback keeps
    // its own reference to this shot instead of reading hm, which the next shot overwrites.
    engine::Tween::Path(&go->transform(), {posAttack[0], posAttack[1]}, 6.f, PathOf(12, 0.1f))
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([shot = Object(go)] { ExplodeSlow(shot); });
}

// The landing point is read at the throw, so a target that moves during the half second of flight
// is not followed.
void EnemyController::ThrowBomb() {
    const Object& aim = GameManager::isDefense ? _target : player;
    if (!aim || !pointAttack) return;
    engine::GameObject* go = MakeShot(bullet, Pos(*pointAttack), 0.f);
    if (go) engine::Tween::Jump(&go->transform(), Pos(*aim), 3.f, 1, 0.5f).SetEase(engine::Ease::Linear);
}

void EnemyController::SelfExplode() {
    const engine::Vector3 at = pointAttack ? Pos(*pointAttack) : transform()->position();
    if (engine::GameObject* blast = engine::Instantiate("Explode2Enemy12", at))
        if (auto* explode = blast->GetComponent<Explode>()) explode->dmg = kKamikazeFactor * damageEnemy;
    // The enemy leaves the shared list before its object is destroyed, so no entry for it stays
    // behind. Destroy comes last because the steps above still use the object.
    auto& all = GameManager::AllEnemy;
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Object& o) { return o.get() == gameObject(); }),
              all.end());
    engine::Destroy(gameObject());
}

void EnemyController::LineShot() {
    if (!pointAttack || !pointEnd) return;
    const engine::Vector3 from = Pos(*pointAttack);
    // The shot continues the line from pointEnd through pointAttack. With pointEnd at (1, 1) and
    // pointAttack at (2, 1), it is pushed along +x with a force of 500.
    const engine::Vector2 d = Flat(from - Pos(*pointEnd));
    Launch(MakeShot(bullet, from, AimAngle(d) - 180.f), d.normalized() * 500.f);
}

void EnemyController::ShowBulletBoss5() {
    if (!player || pointAtkBoss5.empty()) return;
    // The cast turns a negative count into a huge index, which the size test below refuses along
    // with counts past the end.
    const std::size_t i = static_cast<std::size_t>(countBullet);
    if (i >= pointAtkBoss5.size() || !pointAtkBoss5[i]) return;
    const engine::Vector3 from = Pos(*pointAtkBoss5[i]);
    Launch(MakeShot(bullet, from, 0.f), Flat(Pos(*player) - from).normalized() * 400.f);
}

// Sends shots out in pairs, 0.1 seconds apart, landing farther out on both sides: 0.5 from the
// enemy's x for the first pair, 1.4 for the second and 5.9 for the seventh.
engine::Routine EnemyController::ShowBullet2Boss5() {
    for (int i = 0; i < kVolleyPairs; ++i) {
        co_await engine::Wait(0.1f);
        // Tested again after each wait, since the muzzle can vanish while the routine is
        // suspended.
        if (!pointAttack) co_return;
        const engine::Vector3 p = transform()->position();
        for (const float s : {1.f, -1.f}) {
            engine::GameObject* go = MakeShot(bullet, Pos(*pointAttack), 0.f);
            if (!go) co_return;
            const engine::Vector3 land = p + engine::Vector3{s * (0.9f * static_cast<float>(i) + 0.5f), -1.5f, 0.f};
            engine::Tween::Path(&go->transform(), {{p.x, 6.f, 0.f}, land}, 9.f, PathOf(10, 0.01f))
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear);
        }
    }
}

void EnemyController::SetWayBulletBoss7() {
    if (!pointAttack) return;
    engine::GameObject* go = MakeShot(bullet, Pos(*pointAttack), 0.f);
    if (!go) return;
    const float s = isRight ? 1.f : -1.f;
    const engine::Vector3 p = transform()->position();
    // The shots walk forward: countbulletBoss7 at 0, 1 and 2 lands them 1, 2.2 and 3.4 ahead of
    // the enemy. The count rises after a shot was made, so a failed one leaves no gap.
    posAttack[1] = p + engine::Vector3{s * (1.2f * static_cast<float>(countbulletBoss7) + 1.f), 0.f, 0.f};
    posAttack[0] = {p.x + 3.f * s, 6.f, 0.f};
    engine::Tween::Path(&go->transform(), {posAttack[0], posAttack[1]}, 8.f, PathOf(10, 0.01f))
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
    ++countbulletBoss7;
}

void EnemyController::SetWayBullet1Boss7() {
    if (!player || !pointAttack) return;
    const engine::Vector3 from = Pos(*pointAttack);
    const engine::Vector2 d = Flat(Pos(*player) - from);
    Launch(MakeShot(bullet, from, AimAngle(d)), d.normalized() * 350.f);
}

void EnemyController::Beam() {
    FlipEnemy();
    if (distance >= kBeamReach || !player) return;
    if (bullet2)
        if (engine::GameObject* beam = engine::Instantiate(bullet2, transform()->position())) {
            lazeBoss = beam;
            engine::Destroy(beam, kBeamSeconds);
        }
    // The hit is dealt here, whether or not a beam object could be made for show.
    HitHero(damageEnemy);
}

void EnemyController::FirePlayer() {
    // Removes a flame left from an earlier skill; otherwise firee would lose track of it and
    // EndFlame could not destroy it.
    if (firee) engine::Destroy(firee.get());
    if (engine::GameObject* go = bullet ? engine::Instantiate(bullet, {}, 0.f, transform()) : nullptr) {
        go->transform().SetLocalPosition({isRight ? 1.5f : -1.5f, kFlameHeight, 0.f});
        // The flame plays along +x; the side the enemy faces mirrors it.
        go->transform().SetLocalScale({isRight ? 1.f : -1.f, 1.f, 1.f});
        firee = go;
    }
    // Must be true before the routine starts, since Flame tests it first. Stopping the old routine
    // by name keeps two loops from burning the hero in the same frame.
    isRay = true;
    StopCoroutine("Flame");
    StartCoroutine(Flame(), "Flame");
}

// Runs until EndFlame clears isRay or the enemy dies. While isStop is set the loop idles instead
// of ending, so the flame burns on after the pause.
engine::Routine EnemyController::Flame() {
    while (isRay && !isdeath) {
        if (!GameManager::isStop) RayFireBoss4();
        co_await engine::NextFrame();
    }
}

// The first fighter the flame reaches burns.
void EnemyController::RayFireBoss4() {
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 from{p.x, p.y + kFlameHeight};
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll(from, {isRight ? 1.f : -1.f, 0.f}, kFlameReach)) {
        if (!hit.collider) continue;
        if (auto* fighter = hit.collider->gameObject()->GetComponentInParent<HeroTarget>()) {
            fighter->getHit_Enemy(crrStage >= kHotFlameStage ? kHotFlameDamage : kFlameDamage, gameObject());
            // Stopping here keeps a fighter with several colliders on the ray from burning once
            // for each of them.
            return;
        }
    }
}
