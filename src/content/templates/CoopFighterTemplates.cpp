/*
 * Assembles the co-op player's fighter as one template. The builder puts body, box, network view
 * and PlayerPUN on the root, hangs the icon row and the name above it as children, and stores each
 * in PlayerPUN's fields. The hero and zodiac helpers then work on that same component, so it has
 * to exist before they run.
 */
#include "content/templates/CoopFighterTemplates.h"

#include "content/templates/GunTemplates.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/ZodiacTemplates.h"
#include "defense/PlayerPUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// The fighter's box: feet at its origin, as the hero's.
constexpr Vector2 kBodySize{0.6f, 1.5f};
// Heights are measured from the feet: the box ends at 1.5, the icons sit at 2.1 and the name at
// 2.4.
constexpr float kIconsY = 2.1f, kIconGap = 0.06f;
constexpr float kNameY = 2.4f;

void BuildCoopFighter(GameObject& go) {
    go.SetTag("Player");
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(2.f);
    body->SetFreezeRotation(true);
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetSize(kBodySize);
    // Raising the box by half its height puts its lower edge at the origin, so the fighter's
    // position is where it stands.
    box->SetOffset({0.f, kBodySize.y / 2.f});
    box->SetSharedMaterial({0.f, 0.f});
    go.AddComponent<engine::net::NetworkView>();
    auto* fighter = go.AddComponent<PlayerPUN>();
    fighter->rigi = body;
    fighter->effQuenlor = engine::Resources::Load(kChargeEffect);

    GameObject* icons = GameObject::Create("BulletIcons", &go.transform());
    icons->transform().SetLocalPosition({0.f, kIconsY, 0.f});
    for (int i = 0; i < 16; ++i) {
        GameObject* icon = GameObject::Create("Bullet" + std::to_string(i), &icons->transform());
        // Subtracting 7.5, the middle of 0 to 15, centres the row: icon 0 lies at -0.45 and icon
        // 15 at 0.45.
        icon->transform().SetLocalPosition({kIconGap * (static_cast<float>(i) - 7.5f), 0.f, 0.f});
        icon->AddComponent<engine::Sprite>(kHeroSprites, "pip", Vector2{0.05f, 0.08f})->SetSortingOrder(6);
        fighter->bulletGunAll[static_cast<std::size_t>(i)] = icon;
    }
    GameObject* name = GameObject::Create("PlayerName", &go.transform());
    name->transform().SetLocalPosition({0.f, kNameY, 0.f});
    auto* text = name->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.25f);
    text->SetSortingOrder(7);
    fighter->txtPlayerName = text;

    AddHeroEffects(*fighter);
    AddZodiacAura(*fighter);
    AddHeroGuns(*fighter);
}

} // namespace

// A template already registered under this path stays in place.
void RegisterCoopFighterTemplate() {
    RegisterHeroTemplates();
    engine::Resources::RegisterIfAbsent(PlayerPUN::kTemplate, BuildCoopFighter);
}

} // namespace content
