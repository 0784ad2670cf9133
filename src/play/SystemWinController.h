#pragma once
// The win dialog: pays the stage's reward (double coins on the first clear, which it marks), shows the run's loot
// and kills, saves, and offers to double the reward once more for a rewarded advert. In the arena it pays the
// player's share of the pot instead. The driver sets the run's fields right after creating it; the dialog does
// its work when it starts, in the next frame.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class TextMesh;
}

class SystemWinController : public engine::Behaviour {
  public:
    using Text = engine::WeakRef<engine::TextMesh>;
    using Object = engine::WeakRef<engine::GameObject>;

    int crrStage = 0;
    int countKillE = 0;
    Text textMeshStage;    // scene
    Text textMeshGem;      // scene
    Text textMeshGemDrop;  // scene
    Text textMeshCoin;     // scene
    Text textMeshCoinDrop; // scene
    Text textMeshKill;     // scene
    Object btnNext;        // scene
    Object btnReplay;      // scene
    Object _btnX2;         // scene
    int _bnsCoin = 0;
    int _bnsGem = 0;
    int gemPVP = 0;
    int coinPVP = 0;
    std::array<int, 186> bonusCoin{};
    std::array<int, 16> bonusGem{};

    // Coins of a boss-solo stage are read at this offset from its index: the table's last sixteen entries.
    static constexpr int kBossSoloCoinOffset = 10;

    SystemWinController();

    void Start() override;

    void OnclickReplay();
    void OnclickNext();
    void OnclickHome();
    void OnclickX2();

    // The stage's coin value before the first-clear or replay rule; 0 (logged) for an index outside 0 to 175.
    int StageCoin(int stage) const;

  private:
    void ShowArena();
    void ShowStage();
    void PayStage();
    void ShowReward();
    void Doubled(bool watched);

    static void Show(const Object& item, bool shown);
    static void Write(const Text& text, const std::string& value);

    bool doubled_ = false;
};
