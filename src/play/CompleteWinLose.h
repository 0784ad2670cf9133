#pragma once
// The animated banner of the result dialogs: it plays its entry animation once, then idles.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

class CompleteWinLose : public engine::Behaviour {
  public:
    engine::WeakRef<engine::SkeletonAnimation> skeleton; // scene

    void Start() override;
    void Animcomplete(engine::TrackEntry& entry);
};
