#pragma once
// LazeGun (for laser), the design's spelling; its co-op twin is LaserGunPUN; see docs/GLOSSARY.md.
// The beam tower: it locks on to the first live enemy within 8 and holds it, at any distance, until it dies or is
// gone; the beam hurts whatever enemy it strikes 60 times a second of game time (none while the game is paused).
#include "defense/DefenseTower.h"

namespace engine {
class Collider2D;
class LineRenderer;
class ParticleSystem;
} // namespace engine

class LazeGun : public DefenseTower {
  public:
    static constexpr float kLockWithin = kListReach;
    static constexpr float kRayReach = 100.f;
    static constexpr float kHitsPerSecond = 60.f;

    Object beamStart; // scene
    Object beamEnd;   // scene
    Object beam;      // scene
    Object _target;
    engine::WeakRef<engine::LineRenderer> line; // taken from the beam
    engine::ParticleSystem* _hat = nullptr;     // scene: on the beam start, a child of the tower
    float distance = 0.f;
    int damage = 0;
    float textureScrollSpeed = 8.f;
    float textureLengthScale = 3.f;

    static int DamageAt(int level) { return 60000 * (level / 100) + 4000 * level + 60000; }
    static int LabelAt(int level) { return static_cast<int>(static_cast<float>(level) * 2.2f); }
    static int ChargeAt(int level) { return 2 * level; }
    static float WidthAt(int level);

    int LabelPrice() const override { return LabelAt(level); }
    int ChargedPrice() const override { return ChargeAt(level); }
    void Refresh() override;
    void SetLine();
    void SetDamageLevel();

    void Awake() override;
    void Update() override;
    void Attack();
    void ShootBeamInDir(engine::Vector2 start, engine::Vector2 direction);

  protected:
    // The beam's hits owed this frame land on what the ray struck.
    virtual void Strike(engine::Collider2D* struck, int hits);
    void ShowBeam(bool on);
    // Hits owed by the game time the beam has been on its enemy.
    float hitsOwed_ = 0.f;
};
