#pragma once
// Small round particles given off by their object while emission is on: so many a second, each flying from the
// object's position along its x axis (mirrored by a negative x scale) within a spread, falling by its gravity and
// fading out over its life. They fly in the world, not with the object. Emission off lets the live ones run out;
// nothing new comes. The particles' own random draws never touch the game's Random, so a run replays the same
// whatever is shown.
#include "platform/core/Canvas.h"
#include "platform/core/Component.h"
#include "platform/core/SortingLayer.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem : public Component, public Drawable {
  public:
    float rate = 20.f;      // particles a second
    float lifetime = 0.6f;  // seconds
    float speed = 3.f;      // units a second
    float spreadDeg = 20.f; // either side of the axis
    float gravity = 0.f;    // units a second squared, downwards
    float size = 0.1f;      // radius
    Color color = Color::white();

    void SetEmission(bool on) { emitting_ = on; }
    void Play() { SetEmission(true); }
    void Stop() { SetEmission(false); }
    bool emitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const override { return sortingOrder_; }
    bool SetSortingLayerName(const std::string& name) { return layer_.Set(name); }
    int sortingLayer() const override { return layer_.value(); }

    void Update() override;
    void Draw(Canvas& canvas) override;

  private:
    struct Particle {
        Vector2 at;
        Vector2 velocity;
        float age = 0.f;
    };
    void Emit();

    std::vector<Particle> particles_;
    bool emitting_ = true;
    float owed_ = 0.f; // particles due but not yet given off
    int sortingOrder_ = 0;
    SortingLayerName layer_;
    std::minstd_rand rng_{12345u};
};

} // namespace engine
