#pragma once
// Outfits of the ordinary enemies: eleven sets of pictures (head, neck, hands, trim, legs) laid over
// named slots of the skeleton from the outfit's atlas "AtlasClothesEnemy/<id>". "Null" empties a slot.
#include "platform/core/Component.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Atlas;
}

class EnemyEquipmentClothes : public engine::Component {
  public:
    struct SlotRegionPair {
        std::string slot1;
    };

    static constexpr int kOutfits = 11;
    // Slot positions: head, neck, hand, hand, trim, leg, leg.
    static constexpr int kSlots = 7;
    static const std::array<std::array<std::string, kSlots>, kOutfits> namesprite;

    std::shared_ptr<const engine::Atlas> atlasAsset;
    std::vector<SlotRegionPair> attachments; // scene: the slots to dress, by slot position
    int id = 0;

    // Dresses the skeleton in outfit idSkin (0 to 10). An unknown outfit or a missing atlas is logged and
    // leaves the skeleton as it was.
    void Equipment(int idSkin);
};
