#pragma once
// A weapon skeleton whose look grows with the weapon's tier (its level / 5): each listed slot shows the region of
// the tier reached, from one atlas. It follows the level as it changes and re-dresses only when the tier does.
#include "platform/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Atlas;
}

class EquipmentWeapon : public engine::Behaviour {
  public:
    struct SlotRegionPair {
        std::string slot1;
        std::vector<std::string> region; // by tier
    };

    int typeOfWeapon = 0;                            // template: weapon 0 to 11
    std::shared_ptr<const engine::Atlas> atlasAsset; // template
    std::vector<SlotRegionPair> attachments;         // template
    int id = -1;                                     // the tier worn, -1 before the first dressing

    static int Tier(int level) { return level / 5; }

    void Update() override;

  private:
    void Dress(int tier);
    bool loggedShort_ = false;
};
