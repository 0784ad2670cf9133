#pragma once
// The fighter's side of the combat feedback: what the enemies call back on a counted hit and on a
// gun kill, the sounds of the weapon hit table by name and the sound of a pistol-class shot.
#include <functional>
#include <string>

class ComBoController;
class PlayerController;

class HeroCombat {
  public:
    HeroCombat() = delete;

    // One more counted hit: the counter shows itself again if its last combo ended.
    static void InstanceCombo(ComBoController* combo);
    // A gun kill: the Feast talent heals by hpEnemyDie; the Bounty Hunter talent adds its share of
    // the normal speed on top of the present one, until changeSpeed runs 2 s after the latest kill.
    static void AfterEnemyDie(PlayerController& hero, std::function<void()> changeSpeed);
    // An AudioController effect by its method name ("SoundNunAtk").
    static void PlaySound(const std::string& effect);
    // The sound of a shot of GUN (the pistol, the MP5 or another bullet gun); the pistol's shot also counts as
    // the tutorial's first shot.
    static void SoundPistolShot(int gun);

    static constexpr float kBountyTime = 2.f;
};
