#pragma once
// A fighter's skin: the pictures of one of fifteen skins, from the skin's atlas "AtlasClothes/<id>", laid over the
// first eight slots named in `attachments` (head, neck, neck2, hand, hand, trim, leg, leg); "Null" empties a slot.
// A template of type 0 dresses itself in the saved skin when it is made (outside the arena and the co-op defense);
// the others wait to be told by `EquipmentSet`, whose skin id the fighter's state stream carries.
#include "platform/core/Behaviour.h"
#include "platform/net/CallRule.h"
#include "platform/net/NetValue.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Atlas;
class SkeletonAnimation;
} // namespace engine

class EquipmentClothes : public engine::Behaviour {
  public:
    struct SlotRegionPair {
        std::string slot1;
    };

    static constexpr int kSkins = 15;
    static constexpr int kPositions = 8;
    static const std::array<std::array<std::string, kPositions>, kSkins> namesprite;

    int type = 0;                                    // template
    std::vector<SlotRegionPair> attachments;         // template: the slots to dress, by slot position
    std::shared_ptr<const engine::Atlas> atlasAsset; // the atlas of the skin put on last
    int id = 0;
    int idSkinSlot = -1;

    // The hero's skeletons are put away before their first frame, so the skin goes on as the template is made:
    // each wears the skin the run started with.
    void Awake() override;
    // The saved skin, or none.
    void Equipment();
    // A skin told by a peer: remembered for the state stream and put on. An id above 14 is refused.
    void EquipmentSet(int idSkin);
    // A skin tried on in the shop, 0 to 14; nothing else changes.
    void TryEquipment(int idSkin);

    // The per-object state stream: one int, the skin id; reading does not dress.
    static std::vector<engine::net::ArgSpec> StreamSchema();
    void WriteStream(engine::net::NetArgs& out) const;
    void ReadStream(const engine::net::NetArgs& values);

  private:
    // Dresses in skin S; false (logged, slots unchanged) for an unknown skin or a missing atlas or skeleton.
    bool Dress(int s, bool noneAllowed);
    engine::SkeletonAnimation* Skeleton() const;
};
