#pragma once
// Chuy1 to Chuy3 below are the mace's icons (Vietnamese "chùy", mace); see docs/GLOSSARY.md.
// One of the three skill buttons of a fighter: the icon of the weapon's skill, and after a use a shrinking
// overlay and a count of seconds while its tap box is off, until the cooldown has run out. The cooldown is
// the weapon's own, cut by the weapon talent "reducecd", and cut again while the zodiac power Power lasts.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "state/WeaponKind.h"

#include <array>
#include <string>

namespace engine {
class ClippedSprite;
class TextMesh;
} // namespace engine

class IconSkillController : public engine::Behaviour {
  public:
    static constexpr int kWeapons = WeaponKind::kCount;
    using Names = std::array<std::array<const char*, 3>, kWeapons>;
    using Times = std::array<std::array<float, 3>, kWeapons>;

    engine::WeakRef<engine::ClippedSprite> clipSkill; // scene
    engine::WeakRef<engine::TextMesh> textmeshNumber; // scene
    int idSkill = 0;                                  // scene: 0, 1 or 2
    // Icon sprite and base cooldown (s) by weapon and skill; the punch has no third skill.
    static constexpr Names nameSpriteSkillHero = {{
        {"puch_skill1", "puch_skill2", "puch_skill2"},
        {"nuncha-skill1", "nuncha-skill2", "nuncha-skill3"},
        {"sword-skill1", "sword-skill2", "sword-skill3"},
        {"double-skill1", "double-skill2", "double-skill3"},
        {"xoay-skill1", "xoay-skill2", "xoay-skill3"},
        {"cloud-skill1", "cloud-skill2", "cloud-skill3"},
        {"SaS_skill1", "SaS_skill2", "SaS_skill3"},
        {"Hammer_Skill1", "Hammer_Skill2", "Hammer_Skill3"},
        {"Scythe_skill1", "Scythe_skill2", "Scythe_skill3"},
        {"Blade-skill1", "Blade-skill2", "Blade-skill3"},
        {"Whip_Skill1", "Whip_Skill2", "Whip_Skill3"},
        {"Chuy1", "Chuy2", "Chuy3"},
    }};
    static constexpr Times timeCoolDown = {{
        {12.f, 18.f, 0.f},
        {15.f, 18.f, 24.f},
        {18.f, 15.f, 30.f},
        {15.f, 24.f, 30.f},
        {18.f, 24.f, 35.f},
        {15.f, 30.f, 28.f},
        {16.f, 20.f, 30.f},
        {20.f, 28.f, 36.f},
        {24.f, 30.f, 36.f},
        {22.f, 30.f, 36.f},
        {20.f, 30.f, 40.f},
        {25.f, 35.f, 18.f},
    }};
    float timeCD = 0.f;
    float crrtimeCD = 0.f;
    bool isRotate = false;
    float t = 0.f;
    float t2 = 0.f;

    void Start() override;
    void UseSkill();
    void CooldownBox();
    void SetTimeCoolDown();
    void SetTimeCoolDownNormal();
    // A weapon id outside the tables is logged and changes nothing.
    void ChangeButtonSkill(int idWeapon);

    // Ready: no cooldown runs and taps reach the fighter.
    bool ready() const { return !isRotate; }
    // Whether the skill button BUTTON takes a tap now: shown and ready.
    static bool Tappable(const engine::GameObject* button);

  private:
    // The icon of WEAPON and its cooldown after the weapon talent.
    void ShowWeapon(int weapon, bool talent);
    void SetTapBox(bool on);
    void ShowNumber(float seconds);
};
