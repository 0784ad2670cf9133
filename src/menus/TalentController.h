#pragma once
// One node of a talent tree: its icon and frames lit when it can be learnt, grey when not, its level pips, and a
// tap that opens the upgrade popup above it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace engine {
class Sprite;
}
class SkillTreeController;
class SelectMapController;

class TalentController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Picture = engine::WeakRef<engine::Sprite>;

    static constexpr const char* kPopup = "SelectMap/UpgradeTalent";

    int idtalent = 0;                                  // scene: node number in its tree, 0 the root
    int typetalent = 0;                                // scene: 0 weapon, 1 gun, 2 support
    int talentCondition = 0;                           // scene: the node it follows
    int maxTalent = 0;                                 // scene: number of levels
    int numberlevel = 1;                               // scene: player level asked
    int pointUpg = 1;                                  // scene: skill points per level
    std::vector<Object> imglevel;                      // scene: the level pips
    Picture spriteIcon, spriteFrameIn, spriteFrameOut; // scene
    Object Point;                                      // scene: the popup opens above it
    engine::WeakRef<SkillTreeController> skillTreeCon; // scene
    engine::WeakRef<SelectMapController> selectMapCon; // scene

    // The inner frame of each tree's lit nodes.
    static const char* TreeColour(int tree);

    void Start() override;
    void SetAllTalent();
    void SetSprite();
    void SetFrameOut();
    void SetSkillTree(int id);
    void OnclickMySefl();
    void ChangetextCoin();
    void ChangetextPoint();
};
