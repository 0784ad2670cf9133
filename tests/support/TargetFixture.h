#pragma once
// Stand-in targets for the shots: an enemy or a column that only records what reaches it, on a box collider
// with the tag the shots look for, listed where the scans look.
#include "combat/ColumnTarget.h"
#include "combat/MeleeTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "state/GameManager.h"

#include <string>
#include <vector>

namespace hero_testing {

struct TargetHit {
    int damage;
    int wayMove;
    bool isG;
    bool isSkill;
    bool operator==(const TargetHit&) const = default;
};

class RecordingEnemy : public engine::Behaviour, public MeleeTarget {
  public:
    std::vector<TargetHit> hits;
    int socks = 0;
    bool Dead() const override { return false; }
    void Hit_Player(const Hit& hit) override { hits.push_back({hit.damage, hit.wayMove, hit.isGun, hit.isSkill}); }
    void Slow() override {}
    void Fire(int) override {}
    void Ice() override {}
    void Sock() override { ++socks; }
};

class RecordingColumn : public engine::Behaviour, public ColumnTarget {
  public:
    std::vector<std::pair<bool, bool>> hits; // isGun, isSkill
    void getHit(bool isGun, bool isSkill) override { hits.emplace_back(isGun, isSkill); }
};

// A box of 0.6 x 1.5 standing at (x, y), tagged TAG: "Enemy" or "EnemyShield" make a listed enemy, "Rocket" a
// listed column.
inline engine::GameObject* PlaceTarget(const std::string& tag, float x, float y = -2.15f) {
    engine::GameObject* go = engine::GameObject::Create("Target " + tag);
    go->SetTag(tag);
    go->transform().SetPosition({x, y, 0.f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.6f, 1.5f});
    box->SetOffset({0.f, 0.75f});
    if (tag == "Rocket") {
        go->AddComponent<RecordingColumn>();
        GameManager::AllColumn.emplace_back(go);
    } else {
        go->AddComponent<RecordingEnemy>();
        GameManager::AllEnemy.emplace_back(go);
    }
    return go;
}

inline const std::vector<TargetHit>& HitsOf(engine::GameObject* go) { return go->GetComponent<RecordingEnemy>()->hits; }

} // namespace hero_testing
