#pragma once
// One animation playing, or queued, on a track of an AnimationState. Handlers receive it by reference;
// a pointer kept from SetAnimation or AddAnimation stays valid until the state's next advance after
// the entry ended.
#include "platform/anim/SkeletonData.h"

#include <memory>

namespace engine {

class TrackEntry {
  public:
    const AnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    // Seconds waited after the previous entry completes before this one starts (queued entries).
    float delay() const { return delay_; }
    // Animation seconds played in total, and within the current loop (0..duration).
    float trackTime() const { return trackTime_; }
    float animationTime() const { return time_; }
    int completedLoops() const { return loops_; }
    // A one-shot that reached its end: it holds its last frame and stays current.
    bool isComplete() const { return complete_; }
    bool hasEnded() const { return ended_; }

    // Speed of this entry, times the skeleton's; negative values count as 0.
    float timeScale = 1.f;

  private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> data_; // keeps animation_ alive
    const AnimationData* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float delay_ = 0.f;
    float trackTime_ = 0.f;
    float time_ = 0.f;
    int loops_ = 0;
    size_t nextEvent_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool ended_ = false;
};

} // namespace engine
