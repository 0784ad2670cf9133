#pragma once
// What the hero reaches in the folders built on top of its own: the value of a coin on the ground and the end of
// the run. Those folders depend on this one, so the content layer sets the links when it registers the hero's
// templates. A link that is not set is logged once and does nothing.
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

    HeroLinks() = delete;

    static void SetCoinValue(CoinValueFn fn);
    static void SetLose(LoseFn fn);

    static std::optional<int> CoinValue(const engine::GameObject& coin);
    static void Lose(PlayerController& hero);

  private:
    static thread_local CoinValueFn coinValue_;
    static thread_local LoseFn lose_;
    static thread_local bool loggedCoin_;
    static thread_local bool loggedLose_;
};
