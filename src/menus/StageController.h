#pragma once
// One stage button of a planet window: its number, its lock, whether its first-clear reward is still due, and
// the tutorial hand on the first stage not yet cleared. A tap starts the stage.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

namespace engine {
class TextMesh;
}

class StageController : public engine::Behaviour {
  public:
    int idStage = 0;                               // set by the window
    int idMap = 0;                                 // set by the window
    engine::WeakRef<engine::GameObject> LockStage; // template
    engine::WeakRef<engine::GameObject> Reward;    // template: the first-clear reward is still due
    engine::WeakRef<engine::GameObject> Won;       // template: cleared, its first-clear reward paid
    engine::WeakRef<engine::GameObject> tu;
    engine::WeakRef<engine::TextMesh> textMeshStage; // template

    int index() const { return idMap * 10 + idStage; }

    void Start() override;
    void OnclickMyself();
    void tutorial1();
};
