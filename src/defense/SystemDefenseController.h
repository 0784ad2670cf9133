#pragma once
// The defense mode window of the stage map: the single-player tab's wave buttons (button i open when i is at most
// the tier reached), the online tab behind the online gate, and the close button. The window's template scales it
// in; closing scales it out and destroys it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class UiHitBox;
}

class SystemDefenseController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    // What the stage map last heard of the online modes.
    struct ArenaConfig {
        bool isOpenArena = false;
        std::string versionName = "0";
    };

    static constexpr int kOnlineLevel = 30;
    static constexpr float kScaleTime = 0.5f;
    static constexpr float kShrunk = 0.1f;

    Object board;                               // scene
    std::array<Object, 2> btnAll;               // scene: tab buttons, 0 single-player, 1 online
    std::array<Object, 2> systemShopAll;        // scene: tab panels
    engine::WeakRef<engine::UiHitBox> btnclose; // scene
    std::vector<Object> waveDefense;            // scene: the wave buttons in order
    Object _EnterName;                          // scene
    std::function<ArenaConfig()> arenaConfig;   // scene: reads the stage map's answer
    std::function<void()> startLobby;           // scene: the co-op lobby of the online panel

    void Start() override;
    void SetWaveDefense();
    void OnclickBtnAll(int index);
    void OnclickWave(int index);
    void OnclickClose();
    void Delete();

    // Which alert the online gate shows, or none (the name panel or the lobby follow).
    enum class Gate { Closed, Network, Level, Update, Name, Open };
    static Gate OnlineGate(const ArenaConfig& config, int levelPlayer, const std::string& userName);

  private:
    void ShowTab(int shown);
};
