#pragma once
// The co-op towers' shot: every client makes its own copy from the tower's call, with the view id the master
// gave it; contacts count on the master's copy alone, which names the enemies struck to all. Kinds as the
// single-player shot's: 0 plain (gone with its hit), 1 explosive (a burst on every enemy within 1.8 at each
// contact with an enemy or the ground), 2 pushing (hurts and pushes what it passes). It lives 1.5 s. The split
// halves each client makes for itself are struck by that client's copy.
#include "defense/CoopCalls.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
namespace net {
class NetworkView;
}
} // namespace engine
class EnemyController;

class BulletPUN : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 1.5f;
    static constexpr float kBurstReach = 1.8f;
    static constexpr float kPush = 1.f;
    static constexpr float kPushTime = 0.5f;
    static constexpr int kTowerHit = 20;

    int type = 0; // template
    int damageBullet = 0;
    bool isRight = true;
    engine::WeakRef<engine::Rigidbody2D> rigid2D;

    void SetViewID(int viewId);
    void AddForce(engine::Vector2 force);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void Burst(bool master);
    // A split half of this client: no view names it, so this copy strikes it here.
    void StrikeLocal(EnemyController& half);
    void NormalRpc(int viewId);
    void CannonRpc(int viewId);
    void BuffaloRpc(int viewId);

    engine::net::NetworkView* view_ = nullptr;
    bool loggedStranger_ = false;
};
