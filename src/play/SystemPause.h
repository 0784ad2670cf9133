#pragma once
// The pause dialog of a play scene: a board that pops in over the scene and offers to go on, to replay the stage,
// to leave for the menu, and to switch sound effects and music. Outside the arena the game stands still while it
// is open (time scale 0), so it pops in and out on real time; in the arena the match goes on behind it.
// The driver's pause button opens it through Open(); the Pause control (Escape or P) continues, as it opened.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/DialogPop.h"

class UIGamePlayController;

class SystemPause : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    static constexpr const char* kTemplate = "UIGamePlay/systemPause";
    static constexpr const char* kArenaTemplate = "UIGamePlay/systemPauseArena";
    // Pops in from a tenth of its size; pops out (DialogPop::kPause) to nothing.
    static constexpr engine::PopStyle kPopIn{0.25f, engine::Ease::Linear, engine::Ease::Linear, true, 0.1f};

    int crStage = 0;
    Object board;    // scene
    Object OFFSound; // scene: the "off" mark on the sound button
    Object OFFMusic; // scene: the "off" mark on the music button
    Object _UIGamePlay;

    // The driver's pause button: the button sound, the game stopped (outside the arena), the joystick group
    // hidden, and the dialog made under the driver's centre anchor. Refused (nullptr, nothing changed) while a
    // pause dialog is up, once the run is won or lost (its result is on the way), while the pause button is
    // hidden (the tutorial's first stage), and when the dialog's template is missing (logged).
    static SystemPause* Open(UIGamePlayController& driver);

    void Start() override;
    void Update() override;

    void OnclickContinue();
    void OnclickReplay();
    void OnclickMenu();
    void OnclickSound();
    void OnclickMusic();
    // Ends the pause: time runs again (outside the arena) and the dialog goes.
    void Finish();
    void checkSoundandMusic();

  private:
    // Shows MARK exactly when OFF, and the button under it in the matching state.
    static void ShowOff(const Object& mark, bool off);

    bool closing_ = false;
};
