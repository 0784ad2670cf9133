#pragma once
// The castle panel's line on the next level: its number and the health a castle of that level has.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

class MyTowerController;
namespace engine {
class TextMesh;
}

namespace content {

class CastleNextLevel : public engine::Behaviour {
  public:
    engine::WeakRef<MyTowerController> castle;
    engine::WeakRef<engine::TextMesh> text;

    void LateUpdate() override;
};

} // namespace content
