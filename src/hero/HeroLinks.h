#pragma once
// What the hero reaches in the folders built on top of its own: the value of a coin on the ground, the end of the
// run, the start of the first tutorial stage and the redraw of the zodiac gauge. Those folders depend on this one, so
// the content layer sets the links when it registers the hero's templates. A link that is not set is logged once and
// does nothing.
#include <functional>
#include <optional>

namespace engine {
class GameObject;
}
class PlayerController;

class HeroLinks {
  public:
    // What a coin is worth; none when the object carries no coin.
    using CoinValueFn = std::function<std::optional<int>(const engine::GameObject& coin)>;
    // The hero has died: the run is lost.
    using LoseFn = std::function<void(PlayerController& hero)>;
    // The first tutorial stage's skill step is done: the joystick shows and the enemies start.
    using StartStage1Fn = std::function<void(PlayerController& hero)>;
    // The zodiac gauge has changed: the driver redraws it and arms or disarms the special button.
    using SpecialGaugeFn = std::function<void(PlayerController& hero)>;

    HeroLinks() = delete;

    static void SetCoinValue(CoinValueFn fn);
    static void SetLose(LoseFn fn);
    static void SetStartStage1(StartStage1Fn fn);
    static void SetSpecialGauge(SpecialGaugeFn fn);

    static std::optional<int> CoinValue(const engine::GameObject& coin);
    static void Lose(PlayerController& hero);
    static void StartStage1(PlayerController& hero);
    static void SpecialGauge(PlayerController& hero);

  private:
    static thread_local CoinValueFn coinValue_;
    static thread_local LoseFn lose_;
    static thread_local StartStage1Fn startStage1_;
    static thread_local bool loggedCoin_;
    static thread_local bool loggedLose_;
    static thread_local bool loggedStartStage1_;
    static thread_local SpecialGaugeFn specialGauge_;
    static thread_local bool loggedSpecialGauge_;
};
