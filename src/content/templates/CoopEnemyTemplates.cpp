#include "content/templates/CoopEnemyTemplates.h"

#include "content/templates/CoopShotTemplates.h"
#include "content/templates/EnemyEffectTemplates.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/ProjectileTemplates.h"
#include "defense/DefensePUN.h"
#include "defense/EnemyPUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"

#include <string>

namespace content {
namespace {

constexpr int kFirstShotCode = 10, kLastShotCode = 21;

// The view goes on first: the enemy registers its calls on it when it wakes.
EnemyController* AddCoopEnemy(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    return go.AddComponent<EnemyPUN>();
}

// The co-op twin of a single-player enemy shot; the flame, beam and rain that are no shots stay as they are.
EnemyController::Template CoopShot(EnemyController::Template shot) {
    if (!shot) return shot;
    for (int code = kFirstShotCode; code <= kLastShotCode; ++code)
        if (shot->path == EnemyShotTemplate(code)) return engine::Resources::Load(CoopEnemyShotTemplate(code));
    return shot;
}

} // namespace

void BuildCoopEnemy(engine::GameObject& go, int kind) {
    BuildEnemyOfKind(go, kind, AddCoopEnemy);
    if (auto* enemy = go.GetComponent<EnemyPUN>()) {
        enemy->bullet = CoopShot(enemy->bullet);
        enemy->bullet2 = CoopShot(enemy->bullet2);
    }
}

void RegisterCoopEnemyTemplates() {
    RegisterEnemyTemplates();
    RegisterEnemyEffectTemplates();
    RegisterCoopShotTemplates();
    for (int kind = 0; kind < kCoopEnemyKinds; ++kind)
        engine::Resources::RegisterIfAbsent(DefensePUN::kEnemyTemplate + std::to_string(kind),
                                            [kind](engine::GameObject& go) { BuildCoopEnemy(go, kind); });
}

} // namespace content
