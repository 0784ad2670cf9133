#pragma once
// A planet button of the stage map: locked until the campaign reaches the planet, then its picture and how many
// of its stages are cleared, and its boss object once all ten stages are open. A tap opens the planet window.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class TextMesh;
}
class SelectMapController;

class MapController : public engine::Behaviour {
  public:
    int idMap = 0;                                  // scene
    engine::WeakRef<SelectMapController> selectMap; // scene
    std::array<std::string, 16> nameSpriteLock;
    std::array<std::string, 16> nameSpriteSelect;
    engine::WeakRef<engine::TextMesh> textMeshStage; // scene
    engine::WeakRef<engine::GameObject> Planet;      // scene
    engine::WeakRef<engine::GameObject> stBoss;      // scene

    MapController();
    void Start() override;
    void OnclickMap();
};
