#pragma once
// Turns the fingers of the input layer into button presses, releases and clicks, and gives the input
// layer its picker, so every finger carries the interface object under it. Started by the first hit
// box of a world; runs in the input phase right after the input state advances.
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"

#include <cstdint>
#include <map>

namespace engine {

class UiEventSystem : public WorldService {
  public:
    UiEventSystem();
    static void Ensure();

  private:
    void Dispatch();
    std::map<int64_t, WeakRef<GameObject>> pressed_; // by finger: the object it went down on
};

} // namespace engine
