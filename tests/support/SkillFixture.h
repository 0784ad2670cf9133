#pragma once
// The real "GamePlay" scene emptied of its waves, with a weapon in hand, and the three skill buttons at hand:
// a finger or a key on them, and their cooldown state.
#include "hero/IconSkillController.h"
#include "platform/input/Input.h"
#include "platform/ui/UiHitBox.h"
#include "support/HeroFixture.h"
#include "support/StandingEnemiesFixture.h"

#include <functional>
#include <string>

namespace hero_testing {

class SkillFixture : public HeroFixture {
  public:
    // WEAPON in hand at level 1 with gun 0; `more` may change the loadout further.
    explicit SkillFixture(int weapon, const std::function<void()>& more = {})
        : HeroFixture([weapon, more] {
              Gear(weapon, 0);
              if (more) more();
          }) {
        EmptyTheStage();
    }
    ~SkillFixture() { GameManager::isStop = false; }

    static std::string Name(int skill) { return "BtnSkill" + std::to_string(skill + 1); }

    IconSkillController& Icon(int skill) const { return *Object(Name(skill)).GetComponent<IconSkillController>(); }
    bool TapBoxOn(int skill) const { return Object(Name(skill)).GetComponent<engine::UiHitBox>()->enabled(); }

    // A finger on skill button SKILL (0 to 2) for one frame.
    void Press(int skill) { Tap(Name(skill)); }
    // The desktop key of skill button SKILL, down for one frame.
    void Key(int skill) {
        static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::U, engine::KeyCode::I, engine::KeyCode::O};
        engine::Input::PressKey(kKeys[skill]);
        Step();
        engine::Input::ReleaseKey(kKeys[skill]);
        Step();
    }
};

} // namespace hero_testing
