#pragma once
// What the two loading screens share: the bar, its step scale and the runner figure, and the 60 steps of
// 0.02 s of game time that fill the bar. Each screen says what follows a full bar.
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
    // One step of the bar, i counting from 0.
    void Step(int i);
    virtual engine::Routine EndLoading() = 0;
};
