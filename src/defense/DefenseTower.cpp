/*
 * Spends the run's diamonds on tower levels and ties the towers to enemies and animations. A
 * purchase changes the shared total in GameManager, raises the level and runs the virtual Refresh,
 * so a derived tower can bring its own figures up to date along with the labels. Enemy lookup
 * starts from a struck collider or object and ends in an EnemyController or null.
 */
#include "defense/DefenseTower.h"

#include "enemies/EnemyController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <string>

void DefenseTower::Start() { Refresh(); }

void DefenseTower::OnclickUpgrade() {
    // The cost is read before the level rises, so it is the current level's price. An exact match
    // buys: 50 diamonds at a cost of 50 leave 0.
    const int cost = ChargedPrice();
    if (GameManager::totalDiamond < cost) return;
    GameManager::totalDiamond -= cost;
    ++level;
    Refresh();
}

void DefenseTower::Refresh() {
    price = LabelPrice();
    if (textMeshLevel) textMeshLevel->SetText("Lv " + std::to_string(level));
    if (textMeshprice) textMeshprice->SetText(std::to_string(price));
}

int DefenseTower::EnemyMask() { return engine::LayerMask::GetMask({"Enemy"}); }

EnemyController* DefenseTower::EnemyOf(engine::Collider2D* collider) {
    return collider ? EnemyOf(collider->gameObject()) : nullptr;
}

EnemyController* DefenseTower::EnemyOf(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* e = go->GetComponentInParent<EnemyController>()) return e;
    if (!loggedStranger_)
        engine::Log::Warn("{}: \"{}\" is on the enemies' layer but is no enemy; passed by", gameObject()->name(),
                          go->name());
    loggedStranger_ = true;
    return nullptr;
}

float DefenseTower::X() const { return transform()->position().x; }

void DefenseTower::Listen(engine::SkeletonAnimation* sk) {
    if (!sk) return;
    sk->state.OnComplete([this](engine::TrackEntry& entry) { AnimComplete(entry); });
    sk->state.OnEvent([this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { ActiveSkill(entry, e); });
}

void DefenseTower::Play(engine::SkeletonAnimation* sk, const char* name, bool loop) {
    // Skipping the current name keeps repeated calls from rewinding an animation in progress.
    if (sk && sk->AnimationName() != name) sk->state.SetAnimation(0, name, loop);
}
