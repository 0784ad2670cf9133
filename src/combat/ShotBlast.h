#pragma once
// A blast that a fighter's shot bursts into and that deals the shot's damage: the hammer's. Its component lives
// in the folder of the skills that also make it, above the shots', so a shot knows it only through this.
class ShotBlast {
  public:
    virtual ~ShotBlast() = default;

    virtual void SetShotDamage(int damage) = 0;
};
