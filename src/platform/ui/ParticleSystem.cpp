/*
 * Ages, moves and drops the live particles at each update, then gives off the new ones that are
 * due; Draw only reads the list. Ageing comes before the emission check, so particles already out
 * finish their life after emission stops.
 */
#include "platform/ui/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.at = p.at + p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting_ || rate <= 0.f) return;
    // The fraction carries over between frames: at 20 a second and frames of 0.02 s, 0.4 is owed
    // each time, so the third frame gives off one and keeps 0.2.
    owed_ += rate * dt;
    for (; owed_ >= 1.f; owed_ -= 1.f)
        Emit();
}

void ParticleSystem::Emit() {
    std::uniform_real_distribution<float> within(-spreadDeg, spreadDeg);
    const float angle = (transform()->rotation() + within(rng_)) * Mathf::PI / 180.f;
    const float side = transform()->lossyScale().x < 0.f ? -1.f : 1.f;
    const Vector3 at = transform()->position();
    particles_.push_back({{at.x, at.y}, Vector2{side * std::cos(angle), std::sin(angle)} * speed});
}

void ParticleSystem::Draw(Canvas& canvas) {
    if (!isActiveAndEnabled()) return;
    for (const Particle& p : particles_) {
        const float left = lifetime > 0.f ? std::clamp(1.f - p.age / lifetime, 0.f, 1.f) : 0.f;
        canvas.Circle(DrawSpace::World, p.at, size, {color.r, color.g, color.b, color.a * left}, true);
    }
}

} // namespace engine
