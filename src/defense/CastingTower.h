#pragma once
// The towers that look straight ahead along their side with the box cast for the first enemy: the rapid-fire gun
// and the cannon. Each keeps the clock since its last shot and the shot it makes from the scene's muzzle point.
#include "defense/DefenseTower.h"
#include "platform/core/Resources.h"
#include "platform/physics/PhysicsTypes.h"

class CastingTower : public DefenseTower {
  public:
    float current_time = 0.f;
    float distance = 0.f;
    const engine::Prefab* bullet = nullptr; // scene
    engine::RaycastHit2D hit;
    Object pointRay;     // scene
    Object pointAttack;  // scene
    bool isRight = true; // scene
    int damage = 0;

  protected:
    // The clock runs on every frame; the tower looks only while the game runs and it has its ray point. A look
    // sets `hit`, and `distance` along x to what it struck. False when the tower did not look.
    bool LookAhead();
};
