#pragma once
// The arena's entry dialog on the map: the player picks a coin or a gem stake and the arena opens. Without a
// player name that the name dialog would accept, the name panel opens instead; a balance below the stake flashes
// on the map. The stake itself is taken when the match writes it into its side's pot, so a failed connection
// costs nothing; a second tap while the arena opens does nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <functional>

namespace engine {
class GameObject;
}

class PVPModeDialog : public engine::Behaviour {
  public:
    static constexpr const char* kScene = "GamePlayArena";

    engine::WeakRef<engine::GameObject> _EnterName;
    // The map's flash of its coin and gem counters.
    std::function<void()> flashCoin, flashGem;
    bool entering = false;

    void CloseDialog();
    void ChoiceModeCoin();
    void ChoiceModeGem();

  private:
    void Choose(int mode);
};
