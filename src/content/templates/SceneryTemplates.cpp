#include "content/templates/SceneryTemplates.h"

#include "content/templates/LootTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

#include <functional>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kSceneries = 8;
// The play field runs from -12 to 18; the scenery reaches well past both ends for the camera.
constexpr float kWidth = 80.f;
constexpr float kCentreX = 3.f;
constexpr float kGroundDepth = 1.f;
constexpr float kSkyHeight = 14.f;

// A background: the sky behind everything, placed by the driver 7 units left of its anchor. It is made of
// two halves so that the placeholder's labels, drawn at each half's centre, lie beyond what the camera shows.
void Background(GameObject& go, const std::string& sprite) {
    for (const float side : {-1.f, 1.f}) {
        GameObject* sky = GameObject::Create("Sky", &go.transform());
        sky->transform().SetLocalPosition({kCentreX + 7.f + side * kWidth / 4.f, 0.f, 0.f});
        sky->AddComponent<engine::Sprite>(kScenerySprites, sprite, Vector2{kWidth / 2.f, kSkyHeight})
            ->SetSortingOrder(-90);
    }
}

// A ground: its top at the stage's ground line, the whole width of the scenery.
void Ground(GameObject& go, const std::string& sprite) {
    GameObject* ground = GameObject::Create("Ground", &go.transform());
    ground->SetTag("Platform");
    ground->SetLayer(PhysicsLayer(kPlatformLayer));
    ground->transform().SetLocalPosition({kCentreX, kGroundTop - kGroundDepth / 2.f, 0.f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({kWidth, kGroundDepth});
    ground->AddComponent<engine::Sprite>(kScenerySprites, sprite, Vector2{kWidth, kGroundDepth})->SetSortingOrder(-10);
}

} // namespace

void RegisterSceneryTemplates() {
    std::vector<std::string> sprites;
    for (int i = 0; i < kSceneries; ++i)
        for (const char* kind : {"bg_", "platform_", "arena_bg_", "arena_platform_"})
            sprites.push_back(kind + std::to_string(i));
    engine::SpriteCollection::Register(kScenerySprites, sprites);

    for (int i = 0; i < kSceneries; ++i) {
        const std::string n = std::to_string(i);
        engine::Resources::RegisterIfAbsent("BG/" + n, [n](GameObject& go) { Background(go, "bg_" + n); });
        engine::Resources::RegisterIfAbsent("Platform/" + n, [n](GameObject& go) { Ground(go, "platform_" + n); });
        engine::Resources::RegisterIfAbsent("Arena/BG/" + n, [n](GameObject& go) { Background(go, "arena_bg_" + n); });
        engine::Resources::RegisterIfAbsent("Arena/Platform/" + n,
                                            [n](GameObject& go) { Ground(go, "arena_platform_" + n); });
    }
}

} // namespace content
