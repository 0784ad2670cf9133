#pragma once
// The enemy of the co-op match. The master client makes it as a room object and every client holds a copy with
// the same view id; each copy runs the single-player enemy's own code (movement, AI by kind, attacks, damage,
// statuses, death) on its client, with these differences: its stats come from the wave set-up alone, the master
// client picks its target (the nearer of a fighter and the castle) and announces it, a copy that reaches zero
// health announces the death to every copy, and its loot is the match's roll on the master client. Nothing of
// it is streamed.
#include "defense/CoopCalls.h"
#include "defense/CoopEnemy.h"
#include "enemies/EnemyController.h"

#include <array>

namespace engine::net {
class NetworkView;
}

class EnemyPUN : public EnemyController, public CoopEnemy {
  public:
    // What its killed event carries: where it died.
    template <class T> struct DeathParams { T param{}; };

    // Base health of the kinds 0 to 46, base damage of the kinds 0 to 45, and the health and damage factors by row
    // (the campaign's 0 to 149, the boss-solo stages' at 150 to 164, the endless row at 165).
    static const std::array<float, 47> healthAllEnemy;
    static const std::array<float, 46> damageAllEnemy;
    static const std::array<float, 166> hesoH;
    static const std::array<float, 166> hesoD;
    static constexpr int kSoloFirst = 150, kSoloLast = 164;

    // The target this client last announced while it was the master client.
    Object _targetTemp;
    // Raised once per copy at the end of its death, with the copy and where it died. Its name and payload differ
    // from the single-player enemy's event, which nothing subscribes to here.
    engine::Signal<EnemyPUN&, const DeathParams<engine::Vector3>&> EnemyKilled;

    void Awake() override;

    // The wave set-up; hits pass it by until it has run.
    void SetDataDefense(float hpB, float dmgB, int countwave) override;
    bool setUp() const { return setUp_; }
    void SubscribeKilled(Killed handler) override;
    bool IsDead() const override { return isdeath; }
    void Hit_Player(const Hit& hit) override;
    void Hit_Player(int damage, int wayMove, bool isG, bool isSkill) override;
    bool UnderStatus() const override;
    void Slow() override { EnemyController::Slow(); }
    void LightingHit(int damage) override { EnemyController::LightingHit(damage); }

    // The master client's target search: the nearer of the fighter it hunts and the castle, a tie to the castle.
    void ChangeTarget();
    void ChangeTargetRpc(int viewId, int sender);
    void DeathRpc(int sender);

  protected:
    void StartTarget() override {}
    bool TargetStep() override;
    HitSource* Opponent(const Hit& hit) const override;
    bool GunBlockedOnStage() const override { return crrStage >= kSoloFirst && crrStage <= kSoloLast; }
    bool ReflectsWhenDead() const override { return true; }
    bool MirrorsSplash() const override { return false; }
    void HealthGone(bool skillHit) override;
    void DropLoot() override {}
    bool Heals(const EnemyController& ally) const override;

  private:
    engine::net::NetworkView* view_ = nullptr;
    coop_calls::Refusals refusals_;
    bool setUp_ = false;
    // Whether the blow that took this copy's health was a skill's: a skill blows an ordinary enemy apart.
    bool skillKill_ = false;
};
