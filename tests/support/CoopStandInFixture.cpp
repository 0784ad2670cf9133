#include "support/CoopStandInFixture.h"

#include "content/templates/PhysicsLayers.h"
#include "defense/DefensePUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <algorithm>

namespace testing_support {

void StandInEnemy::Awake() {
    GetComponent<engine::net::NetworkView>()->RegisterCall(
        "StandInDeath", {engine::net::CallSender::Anyone, {}},
        [this](const engine::net::NetArgs&, const engine::net::CallInfo&) { Die(); });
}

void StandInEnemy::SetDataDefense(float hp, float damage, int w) {
    hpMultiplier = hp;
    damageMultiplier = damage;
    wave = w;
    ++setups;
}

void StandInEnemy::Die() {
    if (dead) return;
    dead = true;
    std::erase_if(GameManager::AllEnemy, [this](const auto& e) { return !e || e.get() == gameObject(); });
    const engine::Vector3 at = transform()->position();
    for (const Killed& k : killed) {
        ++killedEvents;
        k(at);
    }
    engine::Destroy(gameObject());
}

void RegisterCoopStandIns(bool fighter) {
    const int layer = content::PhysicsLayer("Enemy");
    for (int kind = 0; kind < 10; ++kind)
        engine::Resources::RegisterIfAbsent(
            DefensePUN::kEnemyTemplate + std::to_string(kind), [kind, layer](engine::GameObject& go) {
                go.SetTag("Enemy");
                go.SetLayer(layer);
                go.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
                auto* box = go.AddComponent<engine::BoxCollider2D>();
                box->SetSize({0.8f, 1.6f});
                box->SetIsTrigger(true);
                go.AddComponent<engine::net::NetworkView>();
                go.AddComponent<StandInEnemy>()->kind = kind;
            });
    if (!fighter) return;
    engine::Resources::RegisterIfAbsent(DefensePUN::kFighterTemplate, [](engine::GameObject& go) {
        go.SetTag("Player");
        go.AddComponent<engine::net::NetworkView>();
        go.AddComponent<StandInFighter>();
    });
}

std::vector<StandInEnemy*> StandInEnemies() {
    std::vector<StandInEnemy*> out;
    for (StandInEnemy* e : engine::FindObjectsOfType<StandInEnemy>())
        if (!e->dead) out.push_back(e);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return ViewIdOf(*a) < ViewIdOf(*b); });
    return out;
}

int ViewIdOf(const engine::Component& c) {
    auto* view = c.gameObject()->GetComponent<engine::net::NetworkView>();
    return view ? view->viewID() : 0;
}

} // namespace testing_support
