// The per-frame step: depth, target, and the AI of the ordinary kinds and the witch.
#include "enemies/EnemyController.h"

#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>

namespace {

// The gates are seconds on currentTime, which Update adds up each frame; an attack starts once its
// gate is passed.
constexpr float kGate = 1.5f;
constexpr float kCloseGate = 1.f;
constexpr float kWitchGate = 0.5f;
// Keep-distance enemies back off inside this distance and shoot from beyond a random 3 to 3.4.
constexpr float kBackOff = 3.5f;
constexpr float kTouching = 1.f;
constexpr float kShootFromMin = 3.f;
constexpr float kShootFromMax = 3.4f;
// Jump-in enemies leap from between these distances and strike inside the close reach.
constexpr float kJumpFrom = 2.f;
// The jump release at 3.2 lies beyond this outer edge, so an enemy hovering around 3 does not
// switch in and out of its stance.
constexpr float kJumpTo = 3.f;
constexpr float kCloseReach = 1.3f;
constexpr float kJumpRelease = 3.2f;
constexpr float kWitchReach = 6.f;
// Slightly beyond the witch's reach of 6, for the same steadiness at the edge.
constexpr float kWitchRelease = 6.5f;
// A floating enemy pushed off its height goes back within about this time.
constexpr float kHoldSeconds = 0.1f;

// Distances in the AI are horizontal only; a target straight overhead counts as touching.
float DistanceX(const engine::GameObject& a, float x) { return std::fabs(x - a.transform().position().x); }

} // namespace

float EnemyController::X() const { return transform()->position().x; }

// The order of the steps matters. Targeting runs even for the dead, height is held even while the
// game is stopped, and the AI comes last, when distance is fresh.
void EnemyController::Update() {
    const engine::Vector3 p = transform()->position();
    // Depth follows x so that overlapping enemies are drawn in a steady order: at x 5 the depth is
    // -0.05.
    transform()->SetPosition({p.x, p.y, p.x / -100.f});
    if (!TargetStep()) return;
    if (isdeath) {
        StopWhenDead();
        return;
    }
    HoldHeight();
    if (isKillyourself) return;
    // Returns before currentTime grows, so time spent stopped does not bring an attack closer.
    if (GameManager::isStop) {
        SetAnim("idle", true);
        if (firee) engine::Destroy(firee.get());
        return;
    }
    currentTime += engine::Time::deltaTime;
    if (EnemyKind::IsBoss(typeOfEnemy)) {
        if (typeOfEnemy == EnemyKind::kBossKorvath)
            BossKorvath();
        else
            BossAI();
    } else if (typeOfEnemy == EnemyKind::kWitch) {
        WitchAI();
    } else {
        OrdinaryAI();
    }
}

// Nothing pulls a floating enemy down: a push from a body it runs into (the hero it backs off into, a wall)
// would carry it up for ever, out of reach. It keeps the height it came in at, unless it lies on the ground.
void EnemyController::HoldHeight() {
    // Sets only the vertical speed. Half a unit too low at a 0.02 s frame gives 0.5 / 0.1 = 5
    // units per second, which closes a fifth of the gap in that frame. A frame longer than 0.1 s
    // divides by its own length instead and so does not overshoot.
    if (!EnemyKind::Floats(typeOfEnemy) || isDown) return;
    engine::Rigidbody2D* body = rigi.get();
    if (!body || body->isKinematic()) return;
    const float dt = engine::Time::deltaTime;
    if (dt <= 0.f) return;
    const float drift = hoverY_ - transform()->position().y;
    body->SetVelocity({body->velocity().x, drift / std::max(dt, kHoldSeconds)});
}

// Single-player defense chooses again every frame, as hero and tower compete; elsewhere a target
// is kept once found. Without a target, distance may be left from earlier, so the AI must test the
// target as well, mostly through Free.
bool EnemyController::TargetStep() {
    if (GameManager::isDefense) {
        ChangeTarget();
        if (_target) distance = DistanceX(*_target, X());
    } else if (!_target) {
        FindPlayer();
    } else {
        distance = DistanceX(*_target, X());
    }
    return true;
}

// In co-op the nearest fighter is hunted, and on a tie the first one found stays. In other modes
// the tagged player is taken without comparing.
engine::GameObject* EnemyController::FighterToHunt() const {
    if (!GameManager::isDefenseMultiplayer) return engine::GameObject::FindWithTag("Player");
    engine::GameObject* nearest = nullptr;
    const engine::Transform* self = transform();
    const float x = self ? self->position().x : 0.f;
    for (engine::GameObject* fighter : engine::GameObject::FindGameObjectsWithTag("Player"))
        if (!nearest || DistanceX(*fighter, x) < DistanceX(*nearest, x)) nearest = fighter;
    return nearest;
}

// Repeated every frame until the hero comes within kSightRange. Until then _target stays null and
// the enemy does not run.
void EnemyController::FindPlayer() {
    player = FighterToHunt();
    if (!player) {
        // The flag keeps the warning to one per enemy, since this is tried again each frame.
        if (!loggedNoHero_) engine::Log::Warn("enemy kind {}: no hero on the stage; it stands still", typeOfEnemy);
        loggedNoHero_ = true;
        return;
    }
    distance = DistanceX(*player, X());
    if (distance < kSightRange) _target = player;
}

// The nearer of hero and tower wins, and a tie goes to the tower. If only one exists it is taken;
// with neither, the target becomes null.
void EnemyController::ChangeTarget() {
    player = engine::GameObject::FindWithTag("Player");
    _tower = engine::GameObject::FindWithTag("MyTower");
    if (player && _tower)
        _target = DistanceX(*player, X()) < DistanceX(*_tower, X()) ? player : _tower;
    else if (player)
        _target = player;
    else
        _target = _tower;
}

void EnemyController::FlipEnemy() {
    if (!_target) return;
    isRight = X() < _target->transform().position().x;
    FaceRight(isRight);
}

// Unflipped art looks right, except for mirrored kinds. Facing right therefore gives flipX false
// for a normal kind and true for a mirrored one.
void EnemyController::FaceRight(bool right) {
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get())
        sk->skeleton.flipX = right == EnemyKind::Mirrored(typeOfEnemy);
}

// Keeps the vertical speed, so a fall or jump goes on while the AI steers.
void EnemyController::SetHorizontalVelocity(float vx) {
    if (engine::Rigidbody2D* body = rigi.get()) body->SetVelocity({vx, body->velocity().y});
}

// The common test before a move or attack. Shock and ice set ishurt and so freeze the AI here
// until End clears it; slow does not, and the enemy goes on at two thirds of its speed.
bool EnemyController::Free(const Object& towards) const {
    return towards && !ishurt && !isFall && !isFly && isComplete;
}

void EnemyController::RunStep(const engine::GameObject& towards) {
    const bool right = X() < towards.transform().position().x;
    SetHorizontalVelocity(right ? speed : -speed);
    FaceRight(right);
    SetAnim("run", true);
}

// isattack means standing in range and keeps RunStep from starting again; isAttacking means a
// strike is under way. The enemy does not turn during a strike.
void EnemyController::StanceStep() {
    isattack = true;
    SetHorizontalVelocity(0.f);
    if (!isAttacking) FlipEnemy();
}

void EnemyController::AttackGate(float threshold, const std::string& anim) {
    if (currentTime > threshold) {
        // Aims once, on the frame the strike begins. Later frames find isAttacking set and keep
        // the angle, so a moving target can get out of the line.
        if (typeOfEnemy == EnemyKind::kAimedShooter && !isAttacking) TinhAngle();
        isAttacking = true;
        SetAnim(anim, false);
    } else if (currentTime < threshold) {
        SetAnim("idle", true);
    }
}

// The run comes first, and the kind's own step may then override its velocity and animation in the
// same frame.
void EnemyController::OrdinaryAI() {
    if (!isattack && !isAttacking && !isRun && !isJump && Free(_target)) RunStep(*_target);
    switch (AItype) {
    case 1:
        KeepDistanceAI();
        break;
    case 2:
        JumpInAI();
        break;
    default:
        if (distance < distanceAttack && Free(_target)) {
            StanceStep();
            AttackGate(kGate, "attack1");
        }
        break;
    }
    // The stance ends only beyond the release distance and never in the middle of a strike, so a
    // target stepping back briefly does not set the enemy running.
    const float release = AItype == 2 ? kJumpRelease : distanceAttackNone;
    if (distance > release && _target && !isAttacking) {
        isattack = false;
        if (AItype == 2) isJump = false;
    }
}

// A new limit is drawn each frame. At distance 3.2 a draw of 3.1 lets the enemy shoot and a draw
// of 3.3 makes it back off. Once isRun is set it keeps backing off until the distance passes 3.5.
void EnemyController::KeepDistanceAI() {
    // The random range is drawn only inside the attack distance.
    if (distance < distanceAttack && distance > engine::Random::Range(kShootFromMin, kShootFromMax) && Free(_target) &&
        !isRun) {
        StanceStep();
        AttackGate(kGate, "attack1");
    } else if (distance < kBackOff && Free(_target) && !isAttacking) {
        isRun = true;
        const float x = X();
        // typeMove 1 goes right and 0 goes left. Past either end of the field the direction is
        // forced inwards; in between, the last one is kept.
        if (x > 18.f) typeMove = 0;
        if (x < -11.f) typeMove = 1;
        // Backing off into the target it touches would push it along to an end of the field and pin it there
        // for good: it turns instead.
        if (distance < kTouching && _target) typeMove = _target->transform().position().x > x ? 0 : 1;
        SetHorizontalVelocity(typeMove == 1 ? speedA : -speedA);
        if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = typeMove == 0;
        SetAnim("run", true);
    } else if (distance > kBackOff && _target) {
        isRun = false;
    }
}

// Between 2 and 3 the enemy closes in until the gate passes, then leaps with "attack2". isJump
// blocks a second leap until the release distance or End clears it.
void EnemyController::JumpInAI() {
    if (distance >= kJumpFrom && distance < kJumpTo && Free(_target) && !isJump) {
        StanceStep();
        if (currentTime > kGate) {
            isJump = true;
            isAttacking = true;
            SetAnim("attack2", false);
        } else if (currentTime < kGate) {
            // Must follow StanceStep, whose zero speed it replaces.
            RunStep(*_target);
        }
    }
    if (distance < kCloseReach && Free(_target)) {
        StanceStep();
        AttackGate(kCloseGate, "attack1");
    }
    if (distance > distanceAttackNone && _target) isattack = false;
}

// Works with two targets: _target is the hero or tower to attack, target the ally to heal. While
// isSkill is set the witch attacks; otherwise she looks for a hurt ally and goes to it.
void EnemyController::WitchAI() {
    if (isSkill) {
        target = nullptr;
        if (!isattack && !isAttacking && !isRun && !isJump && Free(_target)) RunStep(*_target);
        if (distance < kWitchReach && Free(_target)) {
            isattack = true;
            SetHorizontalVelocity(0.f);
            if (currentTime > kWitchGate)
                SetAnim("attack1", false);
            else if (currentTime < kWitchGate)
                SetAnim("idle", true);
        }
        if (distance > kWitchRelease && _target && !isAttacking) isattack = false;
        return;
    }
    // An ally counts as hurt while HealthMaxEnemy is below currentHealthMax. Clearing target here
    // leads straight into a new search below.
    if (target) {
        const auto* ally = target->GetComponent<EnemyController>();
        // A dead ally needs no more healing, wherever it lies.
        if (!ally || !Heals(*ally) || ally->isdeath ||
            (ally->HealthMaxEnemy >= ally->currentHealthMax && distance < kWitchReach))
            target = nullptr;
    }
    // An ally found now is acted on from the next frame; this frame the witch only stands.
    if (!target) {
        SetAnim("idle", true);
        if (engine::Rigidbody2D* body = rigi.get()) body->SetVelocity({0.f, 0.f});
        FindEnemyBuff();
        return;
    }
    // From here distance is measured to the ally, replacing the value TargetStep stored for the
    // attack target.
    distance = DistanceX(*target, X());
    if (!isattack && !isAttacking && !isRun && !isJump && Free(target)) RunStep(*target);
    if (distance < kWitchReach && Free(target)) {
        isattack = true;
        SetHorizontalVelocity(0.f);
        if (currentTime >= kWitchGate)
            SetAnim("attack2", false);
        else
            SetAnim("idle", true);
    }
}

// Takes the first hurt ally in list order, not the nearest or the weakest. With none, target stays
// null and the search repeats next frame.
void EnemyController::FindEnemyBuff() {
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        const auto* ally = entry->GetComponent<EnemyController>();
        if (ally && Heals(*ally) && !ally->isdeath && ally->HealthMaxEnemy < ally->currentHealthMax) {
            target = entry;
            return;
        }
    }
}

// Accepts any ally. Both the search and the check that keeps an ally ask here, so the two cannot
// disagree.
bool EnemyController::Heals(const EnemyController&) const { return true; }

// Aims 0.4 below the target's position. The 90 degrees taken off make straight up 0, so a level
// shot to the right is -90. The direction is normalized in x and y only, leaving out depth.
void EnemyController::TinhAngle() {
    if (!_target) return;
    const engine::Vector3 d =
        _target->transform().position() + engine::Vector3{0.f, -0.4f, 0.f} - transform()->position();
    angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - 90.f;
    const engine::Vector2 unit = engine::Vector2{d.x, d.y}.normalized();
    vecAngleFow = {unit.x, unit.y, 1.f};
}
