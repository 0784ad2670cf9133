#pragma once
// What every co-op tower adds to its single-player twin: its network view, and upgrades that the buyer pays and
// every copy takes as "UpgradeSuccessful" (only the next level; a repeat of the current one, as two players who
// paid at once send, changes nothing; no level past the last whose values fit an int). Its calls that the master
// alone may send, and their refusals, go through it too.
#include "defense/CoopCalls.h"

#include <functional>
#include <string>

namespace engine::net {
class NetworkView;
}
class DefenseTower;

class CoopTowerLink {
  public:
    // The last level at which VALUE (the kind's largest figure, in 64 bits) still fits an int.
    static int LastLevel(const std::function<int64_t(int64_t)>& value);

    // Takes the tower's view and registers its upgrade call; REFRESH runs after a level is taken.
    bool Attach(DefenseTower& tower, std::function<void()> refresh, int lastLevel);
    // The upgrade button: pays the charged price from this client's pool, tells every copy and the pool.
    void Buy();
    bool IsMaster() const;

    engine::net::NetworkView* view = nullptr;
    coop_calls::Refusals refusals;
    std::string where;

  private:
    void Take(int newLevel, int sender);

    DefenseTower* tower_ = nullptr;
    std::function<void()> refresh_;
    int lastLevel_ = 1;
};
