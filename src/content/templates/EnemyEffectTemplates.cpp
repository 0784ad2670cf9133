/*
 * Registers three short pictures shown on enemies, all made by one helper that adds a sprite and,
 * if given a lifetime, schedules the object's removal. The sprite names are registered along with
 * the templates that draw them.
 */
#include "content/templates/EnemyEffectTemplates.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

#include <functional>
#include <string>

namespace content {
namespace {

// The spark and the bolt only flash; the frost stays until the enemy's status ends and removes it.
constexpr float kSparkTime = 0.3f;
constexpr float kBoltTime = 0.5f;

// A lifetime of 0 means no timed removal: the spark goes after 0.3 seconds and the bolt after 0.5,
// while the frost remains until other code destroys it.
void Effect(engine::GameObject& go, const std::string& sprite, engine::Vector2 size, float lifetime) {
    go.AddComponent<engine::Sprite>(kEnemyEffectSprites, sprite, size)->SetSortingOrder(4);
    if (lifetime > 0.f) engine::Destroy(&go, lifetime);
}

} // namespace

void RegisterEnemyEffectTemplates() {
    engine::SpriteCollection::Register(kEnemyEffectSprites, {"shield_spark", "lighting", "eff_ice"});
    engine::Resources::RegisterIfAbsent("shield", [](engine::GameObject& go) {
        Effect(go, "shield_spark", {0.5f, 0.8f}, kSparkTime);
    });
    engine::Resources::RegisterIfAbsent("Lighting", [](engine::GameObject& go) {
        Effect(go, "lighting", {0.6f, 2.4f}, kBoltTime);
    });
    engine::Resources::RegisterIfAbsent("Eff/EffIce", [](engine::GameObject& go) {
        Effect(go, "eff_ice", {0.8f, 0.9f}, 0.f);
    });
}

} // namespace content
