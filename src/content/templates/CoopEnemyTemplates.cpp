#include "content/templates/CoopEnemyTemplates.h"

#include "content/templates/EnemyTemplates.h"
#include "defense/DefensePUN.h"
#include "defense/EnemyPUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"

#include <string>

namespace content {
namespace {

// The view goes on first: the enemy registers its calls on it when it wakes.
EnemyController* AddCoopEnemy(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    return go.AddComponent<EnemyPUN>();
}

} // namespace

void RegisterCoopEnemyTemplates() {
    RegisterEnemyTemplates();
    for (int kind = 0; kind < kCoopEnemyKinds; ++kind)
        engine::Resources::RegisterIfAbsent(
            DefensePUN::kEnemyTemplate + std::to_string(kind),
            [kind](engine::GameObject& go) { BuildEnemyOfKind(go, kind, AddCoopEnemy); });
}

} // namespace content
