/*
 * Fills the engine's registries with sprite names, object builders and skin atlases made from
 * code, and offers helpers that fit parts onto a hero or its special button.
 * RegisterZodiacTemplates only hands over the builders; components are added when a builder is run
 * on a GameObject. Weapon atlases are not made there: AddSkinDressing asks WeaponAtlas, which
 * builds one on first need and keeps it in the atlas registry under its path. The builders draw
 * from the kZodiacSprites collection, so their sprite names must match the list registered under
 * that name.
 */
#include "content/templates/ZodiacTemplates.h"

#include "hero/ButtonKeyPress.h"
#include "hero/EquipmentClothes.h"
#include "hero/EquipmentWeapon.h"
#include "hero/PetAttackController.h"
#include "hero/PetBuffController.h"
#include "hero/PlayerController.h"
#include "hero/ShieldController.h"
#include "platform/anim/Atlas.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "play/UIGamePlayController.h"

#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kSigns = 4;
// Counts the pets built by Follower; "Pet/4" has its own builder and is registered apart. Raising
// this needs another entry in kFollowerType.
constexpr int kFollowers = 4;
constexpr int kTiers = 6;
constexpr float kBurstTime = 1.f;
constexpr Vector2 kPetSize{0.5f, 0.5f};
// The placeholder size of a skin's picture by slot position: hat, collar, scarf, gloves, belt, boots.
constexpr Vector2 kWornSize[EquipmentClothes::kPositions] = {{0.42f, 0.16f}, {0.3f, 0.1f},   {0.4f, 0.14f},
                                                             {0.14f, 0.14f}, {0.14f, 0.14f}, {0.58f, 0.1f},
                                                             {0.18f, 0.12f}, {0.18f, 0.12f}};
// Follower pets 0 and 2 are drawn facing left.
constexpr int kFollowerType[kFollowers] = {0, 1, 0, 1};
// A colour per skin, so each reads apart in the placeholder drawing.
constexpr engine::Color kSkinColours[EquipmentClothes::kSkins] = {
    {0.6f, 0.6f, 0.65f, 1.f},  {0.5f, 0.2f, 0.2f, 1.f},  {0.2f, 0.5f, 0.3f, 1.f},   {0.7f, 0.5f, 0.2f, 1.f},
    {0.9f, 0.15f, 0.15f, 1.f}, {0.8f, 0.4f, 0.7f, 1.f},  {0.3f, 0.3f, 0.7f, 1.f},   {0.4f, 0.7f, 0.8f, 1.f},
    {0.9f, 0.8f, 0.3f, 1.f},   {0.5f, 0.35f, 0.2f, 1.f}, {0.2f, 0.2f, 0.2f, 1.f},   {0.95f, 0.95f, 0.95f, 1.f},
    {0.6f, 0.1f, 0.3f, 1.f},   {0.1f, 0.4f, 0.8f, 1.f},  {0.55f, 0.4f, 0.25f, 1.f},
};

void Burst(GameObject& go, int sign) {
    go.AddComponent<engine::Sprite>(kZodiacSprites, "zodiac_" + std::to_string(sign), Vector2{1.2f, 1.2f})
        ->SetSortingOrder(4);
    // The growth and the delayed removal share kBurstTime, so the picture goes just as it reaches
    // its full scale.
    engine::Tween::Scale(&go.transform(), 2.f, kBurstTime);
    engine::Destroy(&go, kBurstTime);
}

void Bubble(GameObject& go) {
    auto* sk = go.AddComponent<engine::SkeletonAnimation>("Eff/EffShield");
    sk->sorting = 3;
    // The skeleton is not drawn; the sprite added below is what the player sees. The skeleton
    // still plays its idle loop, and ShieldController holds it.
    sk->visible = false;
    go.AddComponent<engine::Sprite>(kZodiacSprites, "shield_bubble", Vector2{1.6f, 1.8f})->SetSortingOrder(3);
    go.AddComponent<ShieldController>()->skeShield = sk;
    sk->state.SetAnimation(0, "idle", true);
}

// The id picks both the picture and the type: id 2 gives "pet_2" with type 0. It indexes
// kFollowerType, so it must stay below kFollowers.
void Follower(GameObject& go, int id) {
    go.AddComponent<engine::Sprite>(kZodiacSprites, "pet_" + std::to_string(id), kPetSize)->SetSortingOrder(2);
    go.AddComponent<PetBuffController>()->type = kFollowerType[id];
}

void Assassin(GameObject& go) {
    auto* sk = go.AddComponent<engine::SkeletonAnimation>("Pet/4");
    sk->sorting = 2;
    auto* pet = go.AddComponent<PetAttackController>();
    pet->type = 1;
    pet->skeletonAnimationHead = sk;
    // The attack point is a child of the pet, so its offset of 0.3 across and 0.4 up moves along
    // with the pet.
    GameObject* point = GameObject::Create("PointAttack", &go.transform());
    point->transform().SetLocalPosition({0.3f, 0.4f, 0.f});
    pet->pointAttack = point;
    pet->bullet = engine::Resources::Load("PetBeam");
}

void Beam(GameObject& go) {
    auto* line = go.AddComponent<engine::LineRenderer>();
    line->SetWidth(0.08f);
    line->color = {1.f, 0.3f, 0.5f, 1.f};
    line->SetSortingOrder(4);
}

// Builds one atlas per skin from the sprite names in EquipmentClothes. The position of a name
// decides the size of its region, and the skin decides the colour.
void RegisterSkinAtlases() {
    for (int s = 0; s < EquipmentClothes::kSkins; ++s) {
        std::vector<engine::AtlasRegion> regions;
        const auto& names = EquipmentClothes::namesprite[static_cast<std::size_t>(s)];
        for (std::size_t pos = 0; pos < names.size(); ++pos) {
            const std::string& name = names[pos];
            // "Null" stands for a position this skin leaves bare, so it gets no region.
            if (name == "Null") continue;
            bool known = false;
            // A name may serve several positions of a skin but gets one region, sized by the
            // first: a name at positions 0 and 2 keeps 0.42 by 0.16 and never takes 0.4 by 0.14.
            for (const auto& r : regions)
                known = known || r.name == name;
            if (!known) regions.push_back({name, kWornSize[pos].x, kWornSize[pos].y, kSkinColours[s]});
        }
        engine::Atlas::Register("AtlasClothes/" + std::to_string(s), std::move(regions));
    }
}

// The weapon's own picture, longer and brighter by tier. Made from the weapon's skeleton the first time a hero
// holds it, so a stage reads only the skeleton of the weapon it plays with.
std::shared_ptr<const engine::Atlas> WeaponAtlas(int weapon) {
    const std::string path = "AtlasWeapon/" + std::to_string(weapon);
    // The registry is the cache: once a weapon's atlas is registered, later calls end here and the
    // skeleton is not looked up again.
    if (auto atlas = engine::Atlas::Find(path)) return atlas;
    const auto data = engine::SkeletonDataRegistry::Current().Find("Wp/" + std::to_string(weapon));
    const engine::SlotData* slot = nullptr;
    // The loop runs to the end, so the last slot named "weapon" would win if there were several.
    // Without skeleton data the slot stays null and the fallback below is taken.
    if (data)
        for (const auto& s : data->slots)
            if (s.name == "weapon") slot = &s;
    const engine::Attachment* base = slot ? slot->FindAttachment(slot->defaultAttachment) : nullptr;
    // With no base picture there is nothing to derive tiers from, so the atlas is asked for by the
    // same path instead. The caller must be ready for a null result.
    if (!base) return engine::Atlas::Load(path);
    std::vector<engine::AtlasRegion> regions;
    for (int tier = 0; tier < kTiers; ++tier) {
        // Tier 0 keeps the base size and tier 5 multiplies it by 1.4. Only the width grows: a
        // picture 1 wide and 0.2 high becomes 1.4 wide and stays 0.2 high.
        const float grow = 1.f + 0.08f * static_cast<float>(tier);
        std::optional<engine::Color> color = base->color;
        // A base without a colour gives tiers without one. Otherwise each channel is capped at 1,
        // so a red of 0.8 at tier 5 would be 1.12 and becomes 1; alpha is left alone.
        if (color)
            color = engine::Color{std::min(1.f, color->r * grow), std::min(1.f, color->g * grow),
                                  std::min(1.f, color->b * grow), color->a};
        // Regions go in by rising tier, and AddSkinDressing copies their names in this order, so
        // the order here carries the tier.
        regions.push_back({base->name + "/tier" + std::to_string(tier), base->width * grow, base->height, color});
    }
    engine::Atlas::Register(path, std::move(regions));
    return engine::Atlas::Find(path);
}

} // namespace

void RegisterZodiacTemplates() {
    std::vector<std::string> sprites{"zodiac_aura", "shield_bubble"};
    for (int i = 0; i < kSigns; ++i)
        sprites.push_back("zodiac_" + std::to_string(i));
    for (int i = 0; i < kFollowers; ++i)
        sprites.push_back("pet_" + std::to_string(i));
    engine::SpriteCollection::Register(kZodiacSprites, sprites);

    // The builder captures i by value because it runs after the loop has ended; a reference would
    // dangle.
    for (int i = 0; i < kSigns; ++i)
        engine::Resources::RegisterIfAbsent("Zodiac/" + std::to_string(i), [i](GameObject& go) { Burst(go, i); });
    engine::Resources::RegisterIfAbsent("Eff/EffShield", Bubble);
    for (int i = 0; i < kFollowers; ++i)
        engine::Resources::RegisterIfAbsent("Pet/" + std::to_string(i), [i](GameObject& go) { Follower(go, i); });
    engine::Resources::RegisterIfAbsent("PetBeam", Beam);
    engine::Resources::RegisterIfAbsent("Pet/4", Assassin);
    RegisterSkinAtlases();
}

// Adds the clothes first, for each kind of skeleton, and the weapon tiers only when a weapon is
// given and its atlas can be had. A return along the way leaves a hero that is dressed but has no
// EquipmentWeapon.
void AddSkinDressing(GameObject& go, int weapon) {
    auto* clothes = go.AddComponent<EquipmentClothes>();
    clothes->type = 0;
    for (const char* slot : kSkinSlots)
        clothes->attachments.push_back({slot});
    if (weapon < 0) return;
    auto atlas = WeaponAtlas(weapon);
    if (!atlas) return;
    auto* tiers = go.AddComponent<EquipmentWeapon>();
    tiers->typeOfWeapon = weapon;
    tiers->atlasAsset = atlas;
    EquipmentWeapon::SlotRegionPair pair{"weapon", {}};
    // The region names are listed in atlas order, so for an atlas made by WeaponAtlas the index in
    // the list is the tier.
    for (const auto& region : atlas->regions())
        pair.region.push_back(region.name);
    tiers->attachments.push_back(std::move(pair));
}

void AddZodiacAura(PlayerController& hero) {
    // A hero that already has an aura keeps it, so a second call adds no duplicate.
    if (hero.zodiaceff) return;
    GameObject* aura = GameObject::Create("ZodiacEff", hero.transform());
    aura->transform().SetLocalPosition({0.f, 0.8f, 0.f});
    aura->AddComponent<engine::Sprite>(kZodiacSprites, "zodiac_aura", Vector2{1.4f, 2.f})->SetSortingOrder(0);
    // The aura starts inactive and is handed over through zodiaceff, the reference by which it can
    // be shown later.
    aura->SetActive(false);
    hero.zodiaceff = aura;
}

void ArmSpecialButton(UIGamePlayController& driver, PlayerController& hero) {
    GameObject* special = driver.BtnSpecial.get();
    if (!special) {
        engine::Log::Error("play scene: no special button to arm");
        return;
    }
    // The handler captures the hero by reference, so the hero must be alive whenever it runs.
    special->AddComponent<engine::Button>()->AddOnPress([&hero] { hero.OnclickSpecial(); }, &hero);
    special->AddComponent<ButtonKeyPress>(engine::ControlAction::Special);
}

} // namespace content
