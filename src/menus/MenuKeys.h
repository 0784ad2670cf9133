#pragma once
// The keyboard of a desktop player in the menus and over play: the arrows move a highlight over the buttons of
// the topmost screen or dialog to the nearest one that way (onto the tutorial hand when one shows), Return or
// Space clicks the highlighted button, Backspace backs or closes the screen, and a button's own keys click it
// while its screen is on top. A screen comes on top with its main button highlighted: the one Return is bound
// to, else the first in reading order. Only a button a tap would reach takes a key: shown, enabled, with its
// tap area on.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/input/KeyCode.h"

#include <initializer_list>
#include <vector>

namespace engine {
class Button;
class ClippedSprite;
} // namespace engine

// A screen of the menus (the map, a window, a dialog): the last one shown is on top.
class MenuScreen : public engine::Component {
  public:
    engine::WeakRef<engine::Button> back; // what Backspace clicks on this screen
    uint64_t shownAt = 0;
    void OnEnable() override;
};

// Keys of one button.
class MenuKey : public engine::Component {
  public:
    MenuKey(std::initializer_list<engine::KeyCode> keys) : keys(keys) {}
    std::vector<engine::KeyCode> keys;
};

class MenuKeys : public engine::Behaviour {
  public:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // The topmost screen shown, or none.
    static MenuScreen* Top();
    // Whether a tap on the button would reach it: shown, enabled, its tap area on and of some size, its centre on
    // the screen, and no other tap area above it there.
    static bool Tappable(const engine::Button& button);
    // The tappable buttons of the topmost screen in reading order (top row first, left to right).
    static std::vector<engine::Button*> Buttons();

    engine::Button* selected() const { return selected_.get(); }

  private:
    // Buttons, of the dialog on top when there is one, else of the screen on top.
    static std::vector<engine::Button*> ButtonsOf(engine::GameObject* dialog, MenuScreen* top);
    void Place();

    engine::WeakRef<engine::Button> selected_;
    engine::WeakRef<engine::GameObject> lastTop_;
    engine::WeakRef<engine::GameObject> lastHand_;
    engine::WeakRef<engine::GameObject> highlight_;
    engine::WeakRef<engine::ClippedSprite> frame_;
};
