#pragma once
// The follower pet: it walks back to the hero when it falls more than 1.5 behind, otherwise strolls to and fro past
// it, and bobs in the air above the hero's feet all the while. What it gives the hero is counted in the hero's
// stats when the run starts.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/TweenHandle.h"

class PetBuffController : public engine::Behaviour {
  public:
    static constexpr float kNear = 1.5f;
    static constexpr float kWalkSpeed = 2.f;
    static constexpr float kStrollTime = 3.f;
    static constexpr float kFirstStroll = 1.5f;
    static constexpr float kNextStroll = 2.f;
    static constexpr float kBobTime = 1.f;

    engine::WeakRef<engine::GameObject> Player;
    float distance = 0.f;
    bool isMove = false;
    engine::TweenHandle _tweenMove;
    int type = 1; // template: 0 when the picture faces left

    void Start() override;
    void Update() override;

  private:
    void Bob();
    void Stroll(float by);
    void Face(bool right);
    float HeroX() const;
};
