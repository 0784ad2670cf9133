/*
 * Takes dropped loot from bouncing to pickup. Platform contacts push it up three times; the next
 * contact, or a 4.5 second timer, calls TakeOff, which makes it a weightless trigger. Update then
 * steers types 0 and 3 to the hero once isComplete is set, and other loot only while
 * GameManager::isStop holds. Type 2 skips this: a tween carries it to its target, where AddDiamond
 * pays and destroys it.
 */
#include "play/CoinDrop.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"

#include <array>
#include <utility>

namespace {

// The ground's tag, and the layer its colliders are on.
constexpr const char* kPlatform = "Platform";

} // namespace

// The first step reached from the top wins: wave 499 pays 8, wave 500 pays 15, and anything below
// 10 pays 1.
int CoinDrop::DiamondValue(int countWave) {
    // (first wave index of the step, diamonds), highest first.
    static constexpr std::array<std::pair<int, int>, 7> kSteps{
        {{5000, 80}, {3000, 50}, {1000, 30}, {500, 15}, {200, 8}, {50, 4}, {10, 2}}};
    for (const auto& [from, diamonds] : kSteps)
        if (countWave >= from) return diamonds;
    return 1;
}

void CoinDrop::Awake() {
    // Contacts of the first fixed step may come before Start.
    box_ = GetComponent<engine::BoxCollider2D>();
    body_ = GetComponent<engine::Rigidbody2D>();
}

void CoinDrop::Start() {
    if (type == 2) {
        _Player = engine::GameObject::FindWithTag("pointDiamond");
        if (!_Player) engine::Log::Error("CoinDrop: no object tagged \"pointDiamond\"; the diamond stays");
        return;
    }
    _Player = engine::GameObject::FindWithTag("Player");
    if (engine::LayerMask::NameToLayer(kPlatform) < 0)
        engine::Log::Error("CoinDrop: no \"{}\" layer; loot cannot tell the ground and will not bounce", kPlatform);
    Invoke("completeWay2", 4.5f, [this] { completeWay2(); });
    // 100 coins give a scale of 0.8, 300 give 1.0.
    numberscale = static_cast<float>(numberCoin) * 0.001f + 0.7f;
    if (type == 0) transform()->SetLocalScale({numberscale, numberscale, numberscale});
    random = engine::Random::Range(0, 2);
}

void CoinDrop::Update() {
    const bool flying = FliesAtOnce() ? isComplete : type != 2 && GameManager::isStop;
    if (flying && !tookOff_) {
        // Halted mid-bounce: it must still become the trigger the hero's pickup takes.
        CancelInvoke("completeWay2");
        TakeOff();
    }
    if (flying && _Player) {
        // Read again each frame, so the loot follows a moving hero.
        engine::Vector3 to = _Player->transform().position();
        to.y += engine::Random::Range(0.3f, 0.6f);
        const engine::Vector3 at = transform()->position();
        const engine::Vector3 gap = to - at;
        const float step = kFlySpeed * engine::Time::deltaTime;
        // Landing exactly when the gap fits in one step prevents overshooting, and also avoids
        // normalising a zero gap.
        transform()->SetPosition(gap.magnitude() <= step ? to : at + gap.normalized() * step);
    }
    if (type == 2) {
        if (isComplete || !_Player) return;
        // For a diamond this marks the flight as begun, so the tween starts once, towards where
        // the target is now.
        isComplete = true;
        engine::Tween::Move(transform(), _Player->transform().position(), kFlySpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { AddDiamond(); });
        return;
    }
    engine::Vector3 p = transform()->position();
    const float clamped = engine::Mathf::Clamp(p.x, kMinX, kMaxX);
    if (clamped != p.x) {
        p.x = clamped;
        transform()->SetPosition(p);
    }
}

void CoinDrop::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (type == 2 || tookOff_) return;
    if (count > 2) {
        // Left running, the timer could set isComplete during the jump, and Update would then move
        // the loot against the tween.
        CancelInvoke("completeWay2");
        TakeOff();
        if (FliesAtOnce()) JumpToTarget();
        return;
    }
    if (collision.gameObject && collision.gameObject->CompareTag(kPlatform)) Bounce(*collision.gameObject);
}

void CoinDrop::Bounce(engine::GameObject& platform) {
    // Riding on the platform keeps the loot on a moving one.
    transform()->SetParent(&platform.transform());
    const engine::Vector3 at = transform()->position();
    // A contact with no ground close below gives no push and is not counted as a bounce.
    const engine::RaycastHit2D ground = engine::Physics2D::BoxCast({at.x, at.y}, {0.3f, 0.1f}, 0.f, {0.f, -1.f}, 0.3f,
                                                                   engine::LayerMask::GetMask(kPlatform));
    if (!ground) return;
    const int k = engine::Random::Range(240, 280);
    const float u = random == 1 ? engine::Random::Range(-0.35f, -0.1f) : engine::Random::Range(0.1f, 0.35f);
    // With u = 0.2 and k = 250 the force is (50, 250): mostly upwards, with a slight drift to the
    // side chosen in Start.
    if (body_) body_->AddForce(engine::Vector2{u, 1.f} * static_cast<float>(k));
    ++count;
}

// isComplete is set only when the jump ends, which keeps Update's chase from starting earlier.
void CoinDrop::JumpToTarget() {
    if (!_Player) return;
    const engine::Vector3 to = _Player->transform().position() + engine::Vector3{engine::Random::Range(-0.2f, 0.2f),
                                                                                 engine::Random::Range(0.f, 0.7f), 0.f};
    engine::Tween::Jump(transform(), to, 5.f, 1, engine::Random::Range(0.8f, 2.f))
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { completeWay(); });
}

void CoinDrop::TakeOff() {
    tookOff_ = true;
    if (box_) box_->SetIsTrigger(true);
    // A trigger would fall through the ground, and a body still moving would drag the loot off its course.
    if (body_) {
        body_->SetGravityScale(0.f);
        body_->SetVelocity({});
    }
    if (!FliesAtOnce() && Eff) Eff->SetActive(true);
}

void CoinDrop::completeWay() { isComplete = true; }

void CoinDrop::completeWay2() {
    TakeOff();
    isComplete = true;
}

// Runs when the tween arrives; a diamond from wave 250 adds 8 to both counters.
void CoinDrop::AddDiamond() {
    engine::AddSaturating(GameManager::totalDiamond, DiamondValue(countWave));
    engine::AddSaturating(GameManager::diamondDrop, DiamondValue(countWave));
    engine::Destroy(gameObject());
}
