#include "content/templates/ArenaFighterTemplates.h"

#include "arena/FlagController.h"
#include "arena/PlayerArena.h"
#include "arena/PlayerArenaShots.h"
#include "content/templates/ArenaHealthBar.h"
#include "content/templates/ArenaShotTemplates.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"

namespace content {
namespace {
constexpr engine::Vector2 kFighterSize{0.6f, 1.5f};
constexpr engine::Vector2 kFeetSize{0.6f, 0.3f};
constexpr engine::Vector2 kBarSize{0.9f, 0.1f};
constexpr float kBarY = 1.75f;
// The flag stands left of the health bar, over the head: at the neck it hid behind the head.
constexpr engine::Vector3 kFlagAt{-kBarSize.x / 2.f - 0.2f, kBarY, 0.f};
// The flag sprite is made at a third of its picture's size; its holder gives the picture its own pixels back.
constexpr float kFlagHolderScale = 1.f / 0.3f;

// Just over the head.
void AddHealthBar(engine::GameObject& go, PlayerArena& fighter) {
    engine::GameObject* bar = engine::GameObject::Create("BarHP", &go.transform());
    bar->transform().SetLocalPosition({0.f, kBarY, 0.f});
    bar->AddComponent<engine::Sprite>("Arena", "hp_frame", kBarSize)->SetSortingOrder(8);
    engine::GameObject* fill = engine::GameObject::Create("Fill", &bar->transform());
    auto* health = bar->AddComponent<ArenaHealthBar>();
    health->fighter = &fighter;
    health->fill = fill->AddComponent<engine::ClippedSprite>("Arena", "hp_fill", kBarSize);
    health->fill->SetSortingOrder(9);
}
} // namespace

void BuildArenaFighter(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    // The fighter moves itself; a kinematic body still meets the boxes' triggers.
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetIsKinematic(true);
    // One collider on the hit layer, so that a ray meets a fighter once.
    go.SetLayer(PhysicsLayer(PlayerArena::kHitLayer));
    go.AddComponent<engine::BoxCollider2D>()->SetSize(kFighterSize);
    // Found by the shots' contacts.
    go.SetTag("Player");
    auto* fighter = go.AddComponent<PlayerArena>();
    go.AddComponent<PlayerArenaShots>()->laze = engine::Resources::Load(kArenaLazeLook);
    engine::GameObject* flag = engine::GameObject::Create("FlagHolder", &go.transform());
    flag->transform().SetLocalPosition(kFlagAt);
    flag->transform().SetLocalScale({kFlagHolderScale, kFlagHolderScale, 1.f});
    fighter->_flag = flag->AddComponent<FlagController>();
    engine::GameObject* emote = engine::GameObject::Create("Emote", &go.transform());
    emote->transform().SetLocalPosition({0.f, 1.6f, 0.f});
    fighter->emote = emote->AddComponent<engine::Sprite>(PlayerArena::kEmoteSprites, "1", engine::Vector2{0.6f, 0.6f});
    emote->SetActive(false);
    AddHealthBar(go, *fighter);
}

void RegisterArenaFighterTemplates() {
    // The fighter's forms are the hero's weapon and gun skeletons, checked by the hero's rules.
    RegisterHeroTemplates();
    engine::Resources::RegisterIfAbsent(PlayerArena::kTemplate, BuildArenaFighter);
}

} // namespace content
