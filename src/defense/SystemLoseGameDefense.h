#pragma once
// The lose window of the defense modes: the wave count its creator gives and the medals of the run; Home goes back
// to the menus.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "play/DefenseWindows.h"

namespace engine {
class TextMesh;
}

class SystemLoseGameDefense : public engine::Behaviour, public DefenseLoseWave {
  public:
    engine::WeakRef<engine::TextMesh> textMeshWave;  // scene
    engine::WeakRef<engine::TextMesh> textMeshmedal; // scene
    int Wave = 0;

    void SetWave(int wave) override { Wave = wave; }
    void Start() override;
    void OnclickHome();
};
