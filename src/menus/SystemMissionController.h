#pragma once
// The mission window: a board that pops in with two tabs, the achievements page and the daily page, a red dot on
// each tab while a reward of its page waits (by the mission table), and a close button.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>

namespace engine {
class UiHitBox;
}

class SystemMissionController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    Object board;                               // template
    std::array<Object, 2> btnAll;               // template: the two tabs
    std::array<Object, 2> systemShopAll;        // template: the two pages
    Object pointRed;                            // template: the achievements tab's dot
    Object pointRed1;                           // template: the daily tab's dot
    engine::WeakRef<engine::UiHitBox> btnclose; // template
    void Start() override;
    void Update() override;

    void ShowPointRed();
    void OnclickBtnAll(engine::GameObject& item);
    void OnclickClose();
};
