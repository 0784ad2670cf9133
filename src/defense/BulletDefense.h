#pragma once
// The towers' shot. Its template gives the kind: 0 plain (hurts the first enemy it touches and goes), 1 explosive
// (bursts into "ExplodeBoss1" on the first enemy or on the ground), 2 pushing (hurts and pushes every enemy it
// passes). It lives 1.5 s at most.
#include "platform/core/Behaviour.h"

namespace engine {
class Collider2D;
}

class BulletDefense : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 1.5f;
    static constexpr float kBurstY = -2.35f;
    static constexpr float kPush = 1.f;
    static constexpr float kPushTime = 0.5f;
    static constexpr const char* kBurst = "ExplodeBoss1";

    int type = 0; // template
    int damageBullet = 0;
    bool isRight = true;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void ExplodeBoom();

  private:
    bool spent_ = false;
    bool loggedStranger_ = false;
};
