/*
 * Two motions share the pet's transform: a chain of tweens moves y, while x is moved either by
 * Update's walk or by a stroll tween. Update decides between the two by the distance to the hero.
 */
#include "hero/PetBuffController.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

#include <cmath>

void PetBuffController::Start() {
    Player = engine::GameObject::FindWithTag("Player");
    if (!Player) {
        engine::Log::Error("pet \"{}\": no hero to follow", gameObject()->name());
        return;
    }
    Bob();
}

float PetBuffController::HeroX() const { return Player->transform().position().x; }

void PetBuffController::Bob() {
    if (!Player) return;
    const bool low = engine::Random::Range(0, 2) == 1;
    // The height is picked afresh for each pass, near the feet or about one unit up. It is fixed
    // when the pass starts, so a jump of the hero shows in the next one.
    const float rise = low ? engine::Random::Range(0.f, 0.4f) : engine::Random::Range(0.8f, 1.2f);
    engine::Tween::MoveY(transform(), Player->transform().position().y + rise, kBobTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Bob(); });
}

void PetBuffController::Update() {
    if (!Player) return;
    const float x = transform()->position().x;
    const float heroX = HeroX();
    distance = std::fabs(x - heroX);
    if (distance > kNear) {
        // The stroll must end before the walk sets x, or both would write it.
        _tweenMove.Kill();
        isMove = false;
        const float step = std::min(kWalkSpeed * engine::Time::deltaTime, distance);
        engine::Vector3 at = transform()->position();
        at.x += heroX > x ? step : -step;
        transform()->SetPosition(at);
        Face(heroX > x);
        return;
    }
    if (!_tweenMove.IsActive()) Stroll(kFirstStroll);
}

void PetBuffController::Stroll(float by) {
    const bool right = transform()->position().x < HeroX();
    Face(right);
    // With the hero at 5 and the pet at 4, the first stroll ends at 6.5. The next aims at 3, but
    // Update cuts it off once the gap is above 1.5.
    isMove = true;
    _tweenMove = engine::Tween::MoveX(transform(), HeroX() + (right ? by : -by), kStrollTime)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this] {
                         if (Player) Stroll(kNextStroll);
                     });
}

void PetBuffController::Face(bool right) {
    // A picture that faces right keeps scale 1 to look right; one that faces left (type 0) needs
    // -1 for the same.
    const float sx = (type != 0) == right ? 1.f : -1.f;
    transform()->SetLocalScale({sx, 1.f, 1.f});
}
