/*
 * Keeps a weapon's pictures in step with its level. Update works out the tier each frame and
 * compares it with id, the tier handled last, so the slots are touched only on a change. Dress
 * then looks up one region per slot, skipping those it can't fill.
 */
#include "hero/EquipmentWeapon.h"

#include "platform/anim/Atlas.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

void EquipmentWeapon::Update() {
    // Integer division groups the levels: 0 to 4 give tier 0, 5 to 9 give tier 1.
    const int tier = Tier(LevelAt(GameManager::levelWeapon, typeOfWeapon));
    if (tier != id) Dress(tier);
}

void EquipmentWeapon::Dress(int tier) {
    // Recorded before the checks, so a failed dressing is not retried and logged again every
    // frame.
    id = tier;
    engine::SkeletonAnimation* sk = GetComponent<engine::SkeletonAnimation>();
    if (!sk || !sk->valid() || !atlasAsset) {
        engine::Log::Error("weapon tier {}: \"{}\" has no skeleton or atlas to dress", tier, gameObject()->name());
        return;
    }
    const float scale = sk->skeleton.data()->scale;
    for (const SlotRegionPair& pair : attachments) {
        if (tier < 0 || tier >= static_cast<int>(pair.region.size())) {
            // One log covers all slots and later tiers of this weapon object.
            if (!loggedShort_)
                engine::Log::Error("weapon {}: slot \"{}\" has no picture for tier {}", typeOfWeapon, pair.slot1, tier);
            loggedShort_ = true;
            continue;
        }
        const std::string& name = pair.region[static_cast<std::size_t>(tier)];
        const engine::AtlasRegion* region = atlasAsset->FindRegion(name);
        engine::Slot* slot = sk->skeleton.FindSlot(pair.slot1);
        if (!region || !slot) {
            engine::Log::Error("weapon {}: no region \"{}\" or slot \"{}\"", typeOfWeapon, name, pair.slot1);
            continue;
        }
        slot->SetAttachment(engine::RegionAttachment(*region, scale));
    }
}
