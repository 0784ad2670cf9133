/*
 * Dresses an enemy by replacing the pictures in its skeleton's slots. Equipment takes a row of the
 * outfit table, loads the atlas of the same number and walks the scene's slot list beside the row,
 * matching the two by position. Table order, slot list order and atlas numbering must therefore
 * agree.
 */
#include "enemies/EnemyEquipmentClothes.h"

#include "platform/anim/Atlas.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

// Spreads five pictures over seven slots: the hand and the leg are each used twice, so both sides
// look the same.
std::array<std::string, EnemyEquipmentClothes::kSlots> Outfit(const std::string& head, const std::string& neck,
                                                              const std::string& hand, const std::string& trim,
                                                              const std::string& leg) {
    return {head, neck, hand, hand, trim, leg, leg};
}

} // namespace

// The row number is the outfit id. A name must match a region of that outfit's own atlas exactly.
const std::array<std::array<std::string, EnemyEquipmentClothes::kSlots>, EnemyEquipmentClothes::kOutfits>
    EnemyEquipmentClothes::namesprite{
        Outfit("ClothesEnemy/1Oldman/oldman_head", "Null", "Null", "ClothesEnemy/1Oldman/oldman_trim", "Null"),
        Outfit("ClothesEnemy/2Thod/Thod_head", "Null", "ClothesEnemy/2Thod/Thod_hand", "ClothesEnemy/2Thod/trim",
               "Null"),
        Outfit("ClothesEnemy/3Tau/Tau_head", "Null", "ClothesEnemy/3Tau/Tau_hand", "Null", "Null"),
        Outfit("ClothesEnemy/4Jet/Jet_head", "ClothesEnemy/4Jet/Jet_neck", "ClothesEnemy/4Jet/Jet_hand", "Null",
               "Null"),
        Outfit("ClothesEnemy/5CK/CK_head", "Null", "ClothesEnemy/5CK/CK_hand", "Null", "ClothesEnemy/5CK/CK_leg"),
        Outfit("ClothesEnemy/6Dinh/Dinh_head", "Null", "ClothesEnemy/6Dinh/Dinh_hand", "Null",
               "ClothesEnemy/6Dinh/Dinh_leg"),
        Outfit("ClothesEnemy/7CKs/CKs_head", "Null", "ClothesEnemy/7CKs/CKs_hand", "Null", "ClothesEnemy/7CKs/CKs_leg"),
        Outfit("ClothesEnemy/8Hok/head", "Null", "ClothesEnemy/8Hok/Hok_hand", "Null", "ClothesEnemy/8Hok/Hok_leg"),
        Outfit("ClothesEnemy/9Yak/Yak_head", "ClothesEnemy/9Yak/Yak_neck", "ClothesEnemy/9Yak/Yak_hand", "Null",
               "ClothesEnemy/9Yak/Yak_leg"),
        Outfit("ClothesEnemy/10Bunny/Bunny_head", "ClothesEnemy/10Bunny/Bunny_neck", "ClothesEnemy/10Bunny/Bunny_hand",
               "Null", "ClothesEnemy/10Bunny/Bunny_leg"),
        Outfit("dau", "Null", "tay", "trim", "chan"),
    };

void EnemyEquipmentClothes::Equipment(int idSkin) {
    if (idSkin < 0 || idSkin >= kOutfits) {
        engine::Log::Error("enemy outfit {} does not exist (0 to {})", idSkin, kOutfits - 1);
        return;
    }
    engine::SkeletonAnimation* sk = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!sk || !sk->valid()) {
        engine::Log::Error("enemy outfit {}: no skeleton to dress on \"{}\"", idSkin, gameObject()->name());
        return;
    }
    // All checks that can give up come before the first slot is touched, so a failure here leaves
    // no half-dressed enemy.
    auto atlas = engine::Atlas::Load("AtlasClothesEnemy/" + std::to_string(idSkin));
    if (!atlas) return;
    // Shares ownership, so the atlas stays loaded after this call while the enemy wears it.
    atlasAsset = atlas;
    // The skeleton's own import scale, so that the new pictures fit its bones.
    const float scale = sk->skeleton.data()->scale;
    const auto& names = namesprite[static_cast<std::size_t>(idSkin)];
    id = 0;
    for (const SlotRegionPair& pair : attachments) {
        // The list is set in the scene and may be longer than a row; extra entries are ignored.
        if (id >= kSlots) break;
        const std::string& region = names[static_cast<std::size_t>(id)];
        // Advances before the slot is looked up. A missing slot then uses up its own picture and
        // the later ones stay aligned.
        ++id;
        engine::Slot* slot = sk->skeleton.FindSlot(pair.slot1);
        if (!slot) {
            engine::Log::Error("enemy outfit {}: the skeleton has no slot \"{}\"", idSkin, pair.slot1);
            continue;
        }
        // "Null" bares the slot on purpose, whereas a region missing from the atlas is logged and
        // the slot keeps its earlier picture.
        if (region == "Null") {
            slot->ClearAttachment();
        } else if (const engine::AtlasRegion* found = atlas->FindRegion(region)) {
            slot->SetAttachment(engine::RegionAttachment(*found, scale));
        } else {
            engine::Log::Error("outfit atlas {} has no region \"{}\"", idSkin, region);
        }
    }
}
