#pragma once
// Moves a camera sideways after the fighter of the play scene. The main camera (type 0) follows
// closely; the background cameras (types 1 to 3) follow a fraction of the fighter's x, so the
// background scrolls slower than the ground. Only x ever changes: y stays 0 and z -10.
// A shake pauses the follow until it ends.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/TweenHandle.h"

class CameraFollow : public engine::Behaviour {
  public:
    int typeCamera = 0;                         // scene
    engine::WeakRef<engine::GameObject> Player; // scene, or the match once its fighter exists
    engine::Vector3 offset{};                   // scene; only x is used
    bool isShake = false;

    void Start() override;
    void LateUpdate() override;
    void ShakeCamera();
    void ShakeCamera1();
    void Finish();

  private:
    void Shake(float duration, float strength, float randomness);

    engine::TweenHandle shake_;
};
