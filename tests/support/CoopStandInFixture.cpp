#include "support/CoopStandInFixture.h"

#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "content/templates/PhysicsLayers.h"
#include "defense/DefensePUN.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

// The handler is in place from Awake, and Anyone lets either client send the call.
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

// A repeated call returns at once, so subscribers hear of one death only once. The enemy leaves
// the live list before they are told, so a handler that counts the list no longer finds it; empty
// entries are swept out on the way.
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

float FightingStandIn::SourceX() const { return transform()->position().x; }

void FightingStandIn::Update() {
    // It walks to the nearest live enemy at a runner's speed and strikes what is within reach.
    const float x = transform()->position().x;
    // On equal distances the enemy listed first stays the target, as only a strictly smaller
    // distance replaces it.
    engine::GameObject* nearest = nullptr;
    for (const auto& entry : GameManager::AllEnemy)
        if (auto* enemy = entry ? entry->GetComponent<MeleeTarget>() : nullptr; enemy && !enemy->Dead())
            if (!nearest ||
                std::fabs(entry->transform().position().x - x) < std::fabs(nearest->transform().position().x - x))
                nearest = entry.get();
    if (nearest) {
        const float to = nearest->transform().position().x;
        // The step is capped at the remaining distance so the fighter lands on its target instead
        // of swinging past it. At a 0.02 s frame it moves up to 0.12, but only 0.05 when that is
        // all that is left.
        const float step = std::min(std::fabs(to - x), kSpeed * engine::Time::deltaTime);
        const engine::Vector3 p = transform()->position();
        transform()->SetPosition({x + (to > x ? step : -step), p.y, p.z});
    }
    sinceBlow += engine::Time::deltaTime;
    if (sinceBlow < 0.25f) return;
    // The timer restarts from zero and drops the excess: with 0.1 s frames a blow falls on every
    // third frame, 0.3 s apart.
    sinceBlow = 0.f;
    // Targets are gathered before any is struck, because a blow that removes an enemy from
    // AllEnemy would upset a loop still running over it.
    std::vector<MeleeTarget*> near;
    for (const auto& entry : GameManager::AllEnemy)
        if (entry && std::fabs(entry->transform().position().x - transform()->position().x) < kReach)
            if (auto* enemy = entry->GetComponent<MeleeTarget>(); enemy && !enemy->Dead()) near.push_back(enemy);
    for (MeleeTarget* enemy : near) {
        Hit hit = PlayerHit(kDamage, 0, false, false);
        hit.by = this;
        enemy->Hit_Player(hit);
    }
}

void RegisterCoopStandIns(bool fighter, bool realEnemies) {
    if (realEnemies) {
        if (!fighter) return;
        engine::Resources::RegisterIfAbsent(DefensePUN::kFighterTemplate, [](engine::GameObject& go) {
            go.SetTag("Player");
            go.AddComponent<engine::net::NetworkView>();
            go.AddComponent<FightingStandIn>();
        });
        return;
    }
    const int layer = content::PhysicsLayer("Enemy");
    for (int kind = 0; kind < 10; ++kind)
        engine::Resources::RegisterIfAbsent(
            DefensePUN::kEnemyTemplate + std::to_string(kind), [kind, layer](engine::GameObject& go) {
                // The kind and layer are captured by value, since this builder runs later, once
                // per spawn, when the loop is long over.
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
    // Sorting by view id makes the order independent of how the world happens to find its objects.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return ViewIdOf(*a) < ViewIdOf(*b); });
    return out;
}

// An object without a network view counts as id 0.
int ViewIdOf(const engine::Component& c) {
    auto* view = c.gameObject()->GetComponent<engine::net::NetworkView>();
    return view ? view->viewID() : 0;
}

} // namespace testing_support
