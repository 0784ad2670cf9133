/*
 * Swaps the pictures in a skeleton's slots for those of a chosen skin. Equipment, EquipmentSet and
 * TryEquipment all end in Dress, which checks the id, the skeleton and the atlas before it touches
 * a slot, so a refused skin leaves the old look whole. A negative id means no skin and bares the
 * slots where the caller allows it. For the network, idSkinSlot is written to and read from the
 * state stream; a value read from it becomes visible only after a later call that dresses.
 */
#include "hero/EquipmentClothes.h"

#include "platform/anim/Atlas.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"

namespace {

// Marks a position for which a skin has no piece. Dress clears that slot, otherwise a piece of the
// previous skin would remain.
constexpr const char* kNull = "Null";
constexpr const char* kAtlasPath = "AtlasClothes/";

using Row = std::array<std::string, EquipmentClothes::kPositions>;

} // namespace

// The row is the skin id, which also names the atlas, and the column is the position in
// `attachments`. Rows and atlases must keep the same order, and names must match the atlas regions
// exactly. Row 1, for example, fills positions 0, 1, 3 and 4 and clears 2, 5, 6 and 7.
const std::array<Row, EquipmentClothes::kSkins> EquipmentClothes::namesprite{{
    {"Clothes/1Iron/Iron_Head", kNull, kNull, "Clothes/1Iron/Iron__Hand", "Clothes/1Iron/Iron__Hand", kNull,
     "Clothes/1Iron/Iron_Leg", "Clothes/1Iron/Iron_Leg"},
    {"Clothes/2Drevask/Drevask_Head", "Clothes/2Drevask/Drevask_Neck", kNull, "Clothes/2Drevask/Drevask_Hand",
     "Clothes/2Drevask/Drevask_Hand", kNull, kNull, kNull},
    {"Clothes/3Olvadir/Olvadir_Head", kNull, kNull, "Clothes/3Olvadir/Olvadir_Hand", kNull,
     "Clothes/3Olvadir/Olvadir_trim", kNull, kNull},
    {"Clothes/4Daxua/Daxua__Head", kNull, kNull, "Clothes/4Daxua/Daxua__hand", "Clothes/4Daxua/Daxua__hand", kNull,
     "Clothes/4Daxua/Daxua_Leg", "Clothes/4Daxua/Daxua_Leg"},
    {"Clothes/5Santa/Santa_Head", kNull, "Clothes/5Santa/Santa_Neck2", "Clothes/5Santa/Santa_Hand",
     "Clothes/5Santa/Santa_Hand", kNull, "Clothes/5Santa/Santa_Leg", "Clothes/5Santa/Santa_Leg"},
    {"Clothes/6Hentai/Hentai_Head", "Clothes/6Hentai/Hentai_Neck", kNull, kNull, kNull, "Clothes/6Hentai/Hentai_trim",
     "Clothes/6Hentai/Hentai_Leg", "Clothes/6Hentai/Hentai_Leg"},
    {"Clothes/7Tavorin/Tavorin_Head", kNull, kNull, "Clothes/7Tavorin/Tavorin_Hand", "Clothes/7Tavorin/Tavorin_Hand",
     kNull, "Clothes/7Tavorin/Tavorin_Leg", "Clothes/7Tavorin/Tavorin_Leg"},
    {"Clothes/8Kelthar/Kel_head", "Clothes/8Kelthar/Kel_neck", kNull, "Clothes/8Kelthar/Kel_Hand",
     "Clothes/8Kelthar/Kel_Hand", kNull, "Clothes/8Kelthar/Kel_leg", "Clothes/8Kelthar/Kel_leg"},
    {"Head", kNull, kNull, "Hand", "Hand", "Neck", "Leg", "Leg"},
    {"dau", kNull, kNull, "tay", "tay", "trim", "chan", "chan"},
    {"head", kNull, kNull, "tay", "tay", "trim", "chan", "chan"},
    {"chrismast_head", "chrismast_neck", kNull, "chrismast_tay", "chrismast_tay", kNull, "chrismast_chan",
     "chrismast_chan"},
    {"samurai_head", "samurai_neck", kNull, "samurai_tay", "samurai_tay", "samurai_trym", "samurai_chan",
     "samurai_chan"},
    {"assember_Head", kNull, kNull, "assember_Hand", "assember_Hand", "assember_trim", "assember_Leg", "assember_Leg"},
    {"cowboys_skin/mu", "cowboys_skin/coao", kNull, "cowboys_skin/baotay", "cowboys_skin/baotay",
     "cowboys_skin/thatlung", "cowboys_skin/giay", "cowboys_skin/giay"},
}};

void EquipmentClothes::Awake() {
    if (type == 0 && !GameManager::isArena && !GameManager::isDefenseMultiplayer) Equipment();
}

void EquipmentClothes::Equipment() { Dress(GameManager::idSkin, true); }

void EquipmentClothes::EquipmentSet(int idSkin) {
    // Negative ids pass on purpose: they mean no skin, and Dress bares the slots for them.
    if (idSkin >= kSkins) {
        engine::Log::Error("skin {} does not exist (0 to {}); \"{}\" keeps its skin", idSkin, kSkins - 1,
                           gameObject()->name());
        return;
    }
    // Stored before dressing, so the stream carries the id even if the atlas or skeleton turns out
    // to be missing.
    idSkinSlot = idSkin;
    Dress(idSkin, true);
}

// Leaves idSkinSlot alone, so a skin tried on never reaches the state stream.
void EquipmentClothes::TryEquipment(int idSkin) { Dress(idSkin, false); }

engine::SkeletonAnimation* EquipmentClothes::Skeleton() const {
    // A skeleton that is present but not valid counts as none, so callers need a single null
    // check.
    engine::SkeletonAnimation* sk = GetComponent<engine::SkeletonAnimation>();
    return sk && sk->valid() ? sk : nullptr;
}

bool EquipmentClothes::Dress(int s, bool noneAllowed) {
    // An id of 15 or more is refused for every caller, while -1 is refused only when noneAllowed
    // is false, as in TryEquipment.
    if (s >= kSkins || (s < 0 && !noneAllowed)) {
        engine::Log::Error("skin {} does not exist (0 to {}); \"{}\" keeps its skin", s, kSkins - 1,
                           gameObject()->name());
        return false;
    }
    engine::SkeletonAnimation* sk = Skeleton();
    if (!sk) {
        engine::Log::Error("skin {}: no skeleton to dress on \"{}\"", s, gameObject()->name());
        return false;
    }
    // Needs no atlas, so atlasAsset keeps the last one. Unlike dressing, this also clears slots
    // past the eighth and passes over missing slots without a log.
    if (s < 0) {
        // No skin: every listed slot is bare.
        for (const SlotRegionPair& pair : attachments)
            if (engine::Slot* slot = sk->skeleton.FindSlot(pair.slot1)) slot->ClearAttachment();
        return true;
    }
    // Loaded before any slot changes; a half-dressed fighter can't result from a missing atlas.
    auto atlas = engine::Atlas::Load(kAtlasPath + std::to_string(s));
    if (!atlas) {
        engine::Log::Error("skin {}: no atlas; \"{}\" keeps its skin", s, gameObject()->name());
        return false;
    }
    atlasAsset = atlas;
    const float scale = sk->skeleton.data()->scale;
    const Row& names = namesprite[static_cast<std::size_t>(s)];
    // Serves as the running position in the row and is left at the number of positions handled.
    id = 0;
    for (const SlotRegionPair& pair : attachments) {
        engine::Slot* slot = sk->skeleton.FindSlot(pair.slot1);
        // Positions past the eighth are never dressed.
        if (id >= kPositions) continue;
        const std::string& region = names[static_cast<std::size_t>(id)];
        // Advances before the slot is checked, so a missing slot still uses up its position. If
        // the second slot is absent, the third still takes name 2 and the rest stay aligned.
        ++id;
        if (!slot) {
            engine::Log::Error("skin {}: \"{}\" has no slot \"{}\"", s, gameObject()->name(), pair.slot1);
            continue;
        }
        if (region == kNull) {
            slot->ClearAttachment();
        } else if (const engine::AtlasRegion* found = atlas->FindRegion(region)) {
            // Each piece is built with the scale of the skeleton's data, so that it fits the bones
            // it hangs on.
            slot->SetAttachment(engine::RegionAttachment(*found, scale));
        } else {
            engine::Log::Error("skin atlas {} has no region \"{}\"; slot \"{}\" keeps its picture", s, region,
                               pair.slot1);
        }
    }
    return true;
}

std::vector<engine::net::ArgSpec> EquipmentClothes::StreamSchema() {
    // -1 is part of the range because a fighter without a skin sends it.
    return {engine::net::ArgSpec::Int(-1, kSkins - 1)};
}

void EquipmentClothes::WriteStream(engine::net::NetArgs& out) const { out.emplace_back(idSkinSlot); }

void EquipmentClothes::ReadStream(const engine::net::NetArgs& values) {
    if (values.empty() || !values.front().IsNumber()) {
        engine::Log::Error("skin stream of \"{}\": no skin id; kept {}", gameObject()->name(), idSkinSlot);
        return;
    }
    const int s = values.front().AsInt();
    // Stricter than EquipmentSet: of the negative ids only -1 is accepted, matching the range in
    // StreamSchema.
    if (s < -1 || s >= kSkins) {
        engine::Log::Error("skin stream of \"{}\": skin {} does not exist; kept {}", gameObject()->name(), s,
                           idSkinSlot);
        return;
    }
    idSkinSlot = s;
}
