#pragma once
// ComBoController, the design's spelling of the combo counter; see docs/GLOSSARY.md.
// The hit-combo counter of the play scene, shared by every fighter: counts the fighter's accepted
// hits, shows the count, and keeps the combo tier (GameManager::numberDmgCombo) that the enemies
// turn into 5 % more damage per tier. The combo ends 3 s after its last hit.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class TextMesh;
}

class ComBoController : public engine::Behaviour {
  public:
    engine::WeakRef<engine::TextMesh> textMeshNumberCombo; // scene
    engine::WeakRef<engine::TextMesh> textMeshIncreaseDmg; // scene; its object shows from the 11th hit
    int numberCombo = 0;
    bool isRun = false;

    // Hits that open tiers 1 to 4.
    static constexpr int kTierHits[4] = {10, 50, 120, 240};
    static constexpr float kComboTime = 3.f;

    void Start() override;
    void ComBoIncrease();
    void SettextIncrease();
    void EndRun();
    void End();
};
