#pragma once
// This world's running tweens, advanced once a frame in the animation phase at kSystemOrder: after
// the skeletons (default order 0), before due delayed calls and routines. A tween made during a frame
// starts counting with the next one, so one started from another's OnComplete runs a frame later.
// Tweens finished or killed during a frame leave the list after the pass, never during it, so
// callbacks may kill any tween, their own included, and start new ones.
#include "platform/core/World.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace engine {

class GameObject;

class TweenService : public WorldService {
  public:
    static constexpr int kSystemOrder = 100;

    TweenService();
    ~TweenService() override;

    TweenHandle Add(std::shared_ptr<Tweener> tweener);
    // Kills every tween that animates the object (optionally completing each); returns how many.
    int KillTweensOf(const GameObject* target, bool complete);
    int activeCount() const;
    // Seeds for shakes, from a generator of the service's own.
    uint32_t NextSeed() { return static_cast<uint32_t>(seeds_()); }

  private:
    void Advance();
    void Sweep();

    std::vector<std::shared_ptr<Tweener>> tweens_;
    std::minstd_rand seeds_{20240611u};
};

} // namespace engine
