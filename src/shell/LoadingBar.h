#pragma once
// What the two loading screens share: the bar, its step scale and the runner figure, and the routine of
// 60 steps of 0.02 s of game time that fill the bar. Each screen says how long it holds a full bar and
// what follows; a screen that holds none goes on in the frame of the last step.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/ClippedSprite.h"

class LoadingBar : public engine::Behaviour {
  public:
    engine::WeakRef<engine::ClippedSprite> clipBar; // scene
    float a = 0.f;                                  // set whenever the screen starts
    engine::WeakRef<engine::GameObject> Player;     // scene: the figure running along the bar

    static constexpr int kSteps = 60;
    static constexpr float kStepSeconds = 0.02f;

  protected:
    // Leaves the menu-music mute to the loading screens, runs the game at normal speed and starts the bar.
    void StartLoading();
    // Game seconds a full bar stays before BarFull runs.
    virtual float HoldFullBar() const { return 0.f; }
    virtual void BarFull() = 0;

  private:
    engine::Routine EndLoading();
    // One step of the bar, i counting from 0.
    void Step(int i);
};
