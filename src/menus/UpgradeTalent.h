#pragma once
// The talent upgrade popup over a node: the talent's name and icon, what it does now and at the next level, the
// point and coin price, the player level it asks, and the button that learns one more level.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
class TextMesh;
} // namespace engine
class TalentController;

class UpgradeTalent : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;
    using Picture = engine::WeakRef<engine::Sprite>;

    int idTalent = 0;
    int typeTalent = 0;
    int idCondition = 0;
    int maxLevel = 0;
    int point = 0;
    std::array<Object, 5> imglevel5;                                    // scene
    std::array<Object, 4> imglevel4;                                    // scene
    std::array<Object, 3> imglevel3;                                    // scene
    Object level3, level4, level5;                                      // scene: the three pip groups
    Picture spriteIcon, spriteFrameIn, spriteFrameOut;                  // scene
    Text textMeshDesNow, textMeshName, textMeshPoint, textMEshDesAfter; // scene
    Object Next, Cost;                                                  // scene: the next-level and price rows
    Text textMeshUpgrade, textMeshPrice;                                // scene
    Text txtRequiredLevel;                                              // scene
    Object btnUpgrade;                                                  // scene
    engine::WeakRef<TalentController> TalentCon;
    int price = 0;            // as last shown; a tap reads the price again
    engine::Vector2 halfSize; // scene: half the board, to keep it on screen

    void SetParam(engine::GameObject& TalentObject, int idTa, int typeTa, int maxLevelTa, int pointUp,
                  int idConditionTa, int levelRequire);
    void SetTalent();
    void SetImglevel(int level);
    void SetBtn(int levelTalent);
    void OnclickUpgrade();
    void OnclickClose();
    void AfterUpgrade();

    // The description of a node at a level: its term with {0} = the value there (weapon node 3 also {1} = half).
    static std::string Description(int tree, int node, int level);

  private:
    int Level() const;
    // The coin price of the next level at the node's level now, or -1 at the top.
    int PriceNow() const;
};
