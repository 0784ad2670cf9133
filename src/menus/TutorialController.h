#pragma once
// The tutorial hand: placed by the screen whose button it points at, which sets `_target`; a tap moves the
// tutorial state one row of its table and then presses that row's button on the target, so the pressed
// operation already sees the new state. Every tap is kept in this world's tutorial log.
#include "hero/TutorialPointer.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/WeakRef.h"

#include <string>
#include <vector>

namespace engine {
class UiHitBox;
}

// What a tap on the hand presses on its target.
enum class TutorialPress {
    None,
    Map1,         // menu root: planet 1's window
    StageMyself,  // stage button: starts the stage
    Attack,       // hero
    Gun,          // hero
    Skill1,       // hero
    Shop,         // menu root: the shop panel
    WeaponDialog, // weapon list: weapon 0's dialog
    Upgrade,      // upgrade dialog: upgrade
    UpgradeClose, // upgrade dialog: close
    GunTab,       // shop panel: the gun tab
    GunDialog,    // gun list: gun 0's dialog
    SkinTab,      // shop panel: the skin tab
    Back,         // menu root: back to the map
};

// A shop screen that the hand presses (lists, upgrade dialog, shop panel) takes its rows' presses here.
class TutorialPressTarget {
  public:
    virtual ~TutorialPressTarget() = default;
    // True when this screen has the button of PRESS and pressed it.
    virtual bool PressForTutorial(TutorialPress press) = 0;
};

class TutorialController : public TutorialPointer {
  public:
    engine::WeakRef<engine::UiHitBox> _box;    // template
    engine::WeakRef<engine::GameObject> _hand; // template
    std::string _tutZoom = "TutorialZoom";     // template of the ring

    static constexpr float kCloseSeconds = 1.1f;
    // The hand keeps this many screen pixels per unit wherever it is placed (the menu's units or play's pixels).
    static constexpr float kPixelsPerUnit = 100.f;

    // In play, where no menu keyboard runs, Return taps the hand.
    void Update() override;
    void LateUpdate() override;

    void OnclickHandtutorial();
    engine::Routine CloseBox();
    void OnClickWrongTut();

    static const char* PressName(TutorialPress press);

  private:
    bool Press(TutorialPress press);
};

// The taps of this world's hands, in order, for the run report.
struct TutorialTap {
    int fromT, fromN, toT, toN;
    std::string pressed; // the operation pressed, empty when the target had none
};
const std::vector<TutorialTap>& TutorialTaps();
