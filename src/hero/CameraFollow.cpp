#include "hero/CameraFollow.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"

#include <algorithm>

namespace {

constexpr float kCameraY = 0.f;
constexpr float kCameraZ = -10.f;

struct FollowRule {
    float divisor; // the fighter's x over this, before the offset of the main camera
    float min, max, arenaMin, arenaMax;
};

// Index: typeCamera. The arena is a wider stage.
constexpr FollowRule kRules[] = {
    {1.f, -6.5f, 13.f, -10.7f, 18.7f},
    {20.f, -0.25f, 0.6f, -0.53f, 0.935f},
    {6.f, -1.1f, 1.95f, -1.78f, 3.11f},
    {1.6f, -4.1f, 8.f, -6.7f, 11.7f},
};

} // namespace

void CameraFollow::Start() {
    // In the online modes the fighter does not exist yet; the match sets Player when it does.
    if (GameManager::isArena || GameManager::isDefenseMultiplayer || !Player) return;
    transform()->SetPosition({Player->transform().position().x, kCameraY, kCameraZ});
}

void CameraFollow::LateUpdate() {
    if (!Player || isShake) return;
    if (typeCamera < 0 || typeCamera >= static_cast<int>(std::size(kRules))) return;
    const FollowRule& rule = kRules[typeCamera];
    const float x = Player->transform().position().x;
    const float wanted = typeCamera == 0 ? x - offset.x - 2.f : x / rule.divisor;
    const float lo = GameManager::isArena ? rule.arenaMin : rule.min;
    const float hi = GameManager::isArena ? rule.arenaMax : rule.max;
    transform()->SetPosition({std::clamp(wanted, lo, hi), kCameraY, kCameraZ});
}

void CameraFollow::ShakeCamera() { Shake(0.6f, 0.4f, 50.f); }

void CameraFollow::ShakeCamera1() { Shake(0.2f, 0.25f, 40.f); }

void CameraFollow::Shake(float duration, float strength, float randomness) {
    // A shake on top of a running one would end away from the follow position: finish the old one first.
    if (shake_.IsActive()) shake_.Complete();
    isShake = true;
    shake_ = engine::Tween::Shake(transform(), duration, strength, 20, randomness, true)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { Finish(); });
}

void CameraFollow::Finish() { isShake = false; }
