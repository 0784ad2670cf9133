#pragma once
// The talent window of the menu root's talent panel: tab 0 the weapon, gun and support trees with the reset
// button, tab 1 the four zodiac signs and the marker of the chosen one.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>
#include <vector>

class SkillTreeController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    static constexpr int kResetGems = 200;
    static constexpr const char* kComfirmReset = "SelectMap/ResetTalentComfirm";

    Object selectedZodiac;                 // scene
    std::array<Object, 2> btnAll;          // scene: the two tab buttons
    std::array<Object, 2> systemTalentAll; // scene: the panel of each tab
    std::vector<Object> talentWp;          // scene: the nodes of each tree, in node order
    std::vector<Object> talentGun;         // scene
    std::vector<Object> talentDef;         // scene
    std::array<Object, 4> posZodiac;       // scene: where the marker sits on each sign
    std::string _comfirmResetObject = kComfirmReset;

    void Start() override;

    void OnclickBtnAll(engine::GameObject& item);
    void SetBtnAll(int id);
    void SetAlltalentWp();
    void SetAlltalentGun();
    void SetAlltalentDef();
    // Refreshes every node of tree ID (0 weapon, 1 gun, 2 support).
    void SetTree(int id);

    void OnClickReset();
    void ComfirmReset();

    void SetSelectedZodiac(int idZ);
    void OnclickZodiac(engine::GameObject& item);

  private:
    Object resetDialog_; // the one confirmation open, if any
};
