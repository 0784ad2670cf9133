#pragma once
// The damage of a blast, dealt once when the blast starts, along x only: to the hero (and, in single-player
// defense, the castle; in co-op every fighter copy of this client and the castle) within the reach of its type, or with
// type 10 to every live enemy within 1.8. The blast's template shows it and removes it; this component never does.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

class Explode : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    Object Player;
    Object Tower;
    float distance = 0.f;
    int dmg = 0;  // set by the creator
    int type = 0; // template or creator: the reach class
    Object _tar;  // the enemy whose shot made the blast

    static constexpr int kEnemyBlast = 10;
    static constexpr float kEnemyReach = 1.8f;
    // How far a blast of a type reaches the hero and the castle.
    static float Reach(int type);

    void Start() override;
    void KillPlayer(float distan);
    void KillEnemy();
};
