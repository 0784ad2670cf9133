#pragma once
// What the hero's side reaches in the folders built on top of it: the enemies' damage entry, the castle, the value
// of a coin and the end of the run. Those folders depend on this one, so the content layer fills the links in when
// it registers the hero's templates. A link that is not filled in is logged once and does nothing.
#include <functional>
#include <optional>

namespace engine {
class GameObject;
}
class PlayerController;

class CombatLinks {
  public:
    struct Links {
        // A hit on the live enemy found on the object or its parents; false when there is none, or it is dead.
        std::function<bool(engine::GameObject& enemy, int damage, int wayMove, bool isG, bool isSkill)> hitEnemy;
        // A hit on the castle found on the object or its parents; false when there is none.
        std::function<bool(engine::GameObject& castle, int damage)> hitCastle;
        // What a coin on the ground is worth; none when the object carries no coin.
        std::function<std::optional<int>(const engine::GameObject& coin)> coinValue;
        // The hero has died: the run is lost.
        std::function<void(PlayerController& hero)> lose;
    };

    CombatLinks() = delete;

    static void Set(Links links);

    static bool HitEnemy(engine::GameObject& enemy, int damage, int wayMove, bool isG, bool isSkill);
    static bool HitCastle(engine::GameObject& castle, int damage);
    static std::optional<int> CoinValue(const engine::GameObject& coin);
    static void Lose(PlayerController& hero);

  private:
    enum Link : unsigned { kEnemy = 1, kCastle = 2, kCoin = 4, kLose = 8 };
    static void LogMissing(Link link, const char* what);

    static thread_local Links links_;
    static thread_local unsigned loggedMissing_;
};
