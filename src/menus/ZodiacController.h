#pragma once
// One zodiac sign of the talent window: bought once with gems, then raised with coins to level 10; its button
// reads "Unlock", "Upgrade" or "Max" with the price and currency of the next step.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
class TextMesh;
} // namespace engine
class SkillTreeController;
class SelectMapController;

class ZodiacController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    static constexpr int kMaxLevel = 10;

    int type = 0;                                      // scene: the sign, 0 to 3
    int price = 0;                                     // of the next step, as last shown
    Text textMeshUpgrade;                              // scene
    Text textMeshDes;                                  // scene
    std::array<Object, kMaxLevel> level;               // scene: the level pips
    engine::WeakRef<engine::Sprite> spriteCoin;        // scene
    Text textMeshPrice;                                // scene
    engine::WeakRef<SkillTreeController> skillTree;    // scene
    engine::WeakRef<SelectMapController> selectMapCon; // scene
    // Entry 0 the unlock in gems, entry L the coins from level L to L + 1.
    std::array<int, kMaxLevel> priceCoin{500, 25000, 44500, 68500, 92000, 118000, 150000, 220000, 300000, 400000};

    void Start() override;
    void SetZodiac();
    void OnclickUpgrade();

    // The sign's description at a level: {0} its first value, {1} its second.
    static std::string Description(int sign, int level);
};
