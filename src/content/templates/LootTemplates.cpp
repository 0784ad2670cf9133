#include "content/templates/LootTemplates.h"
#include "content/templates/PhysicsLayers.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "play/CoinDrop.h"
#include "play/DestroyItemController.h"

#include <functional>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// Thrown loot falls fast enough to settle within the 4.5 s a coin waits before it flies anyway.
constexpr float kLootGravity = 2.f;

// A body that falls and bounces on the ground, with its solid box.
void Body(GameObject& go, const std::string& tag, Vector2 size) {
    go.SetTag(tag);
    go.SetLayer(PhysicsLayer(kLootLayer));
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(kLootGravity);
    body->SetFreezeRotation(true);
    go.AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void Picture(GameObject& go, const std::string& sprite, Vector2 size, int order = 20) {
    go.AddComponent<engine::Sprite>(kLootSprites, sprite, size)->SetSortingOrder(order);
}

void Currency(GameObject& go, const std::string& tag, const std::string& sprite, int type, Vector2 size) {
    Body(go, tag, size);
    Picture(go, sprite, size);
    go.AddComponent<CoinDrop>()->type = type;
}

// A timed power-up: a solid box to lie on the ground and a larger trigger for the hero to walk into.
void PowerUp(GameObject& go, const std::string& tag, const std::string& sprite) {
    constexpr Vector2 kSize{0.5f, 0.5f};
    Body(go, tag, kSize);
    auto* reach = go.AddComponent<engine::BoxCollider2D>();
    reach->SetSize(kSize * 1.4f);
    reach->SetIsTrigger(true);
    Picture(go, sprite, kSize);
    go.AddComponent<DestroyItemController>();
}

} // namespace

void RegisterLootTemplates() {
    PhysicsLayer(kPlatformLayer);
    const int loot = PhysicsLayer(kLootLayer);
    engine::Physics2D::IgnoreLayerCollision(loot, loot);
    engine::SpriteCollection::Register(kLootSprites,
                                       {"coin", "gem", "eff_gem", "medal", "diamond", "item_def", "item_dmg"});

    engine::Resources::RegisterIfAbsent(kCoinTemplate, [](GameObject& go) {
        Currency(go, "Coin", "coin", 0, {0.3f, 0.3f});
    });
    engine::Resources::RegisterIfAbsent(kGemTemplate, [](GameObject& go) {
        // A gem waits on the ground in its glow for the hero to come and take it.
        Currency(go, "Gem", "gem", 1, {0.35f, 0.35f});
        GameObject* glow = GameObject::Create("Eff", &go.transform());
        Picture(*glow, "eff_gem", {0.6f, 0.6f}, 19);
        glow->SetActive(false);
        go.GetComponent<CoinDrop>()->Eff = glow;
    });
    engine::Resources::RegisterIfAbsent(kMedalTemplate, [](GameObject& go) {
        Currency(go, "Medal", "medal", 3, {0.35f, 0.35f});
    });
    engine::Resources::RegisterIfAbsent(kDiamondTemplate, [](GameObject& go) {
        Picture(go, "diamond", {0.35f, 0.35f});
        go.AddComponent<CoinDrop>()->type = 2;
    });
    engine::Resources::RegisterIfAbsent(kItemDefTemplate, [](GameObject& go) { PowerUp(go, "Def", "item_def"); });
    engine::Resources::RegisterIfAbsent(kItemDmgTemplate, [](GameObject& go) { PowerUp(go, "Dmg", "item_dmg"); });
}

} // namespace content
