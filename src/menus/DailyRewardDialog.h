#pragma once
// The 14-day calendar: a cell per day with a mark once its reward is taken, the highlight on the day that can be
// taken, the claim button (once a day, until all 14 are taken) and a close button.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>

class DailyRewardDialog : public engine::Behaviour {
  public:
    static constexpr int kDays = 14;
    using Object = engine::WeakRef<engine::GameObject>;

    std::array<Object, kDays> _receiveObjects; // template
    std::array<Object, kDays> _posDays;        // template: the cells' anchors
    Object btnReceive;                         // template: hidden until a claim is due
    Object _lightCurrentDay;                   // template: hidden until a claim is due

    void Start() override;
    void ShowDialog();
    // Pays the day's reward when one is due: not taken today and fewer than 14 taken.
    void ReceiveReward();
    void CloseDialog();

    // Adds the reward of day COUNT + 1 to the game state.
    static void Pay(int count);
    static bool Due();
};
