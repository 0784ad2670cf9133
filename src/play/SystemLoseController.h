#pragma once
// The lose dialog: the run's title, the loot it picked up and its kills. A loss pays nothing and saves nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class TextMesh;
}

class SystemLoseController : public engine::Behaviour {
  public:
    using Text = engine::WeakRef<engine::TextMesh>;

    int crrStage = 0;
    int countKillE = 0;
    Text textMeshStage;                            // scene
    Text textMeshGem;                              // scene
    Text textMeshGemdrop;                          // scene
    Text textMeshCoin;                             // scene
    Text textMeshCoinDrop;                         // scene
    Text textMeshKill;                             // scene
    engine::WeakRef<engine::GameObject> btnReplay; // scene

    void Start() override;

    void OnclickReplay();
    void OnclickHome();

    // The title of a lost run on STAGE.
    static std::string Title(int stage);

  private:
    static void Write(const Text& text, const std::string& value);
};
