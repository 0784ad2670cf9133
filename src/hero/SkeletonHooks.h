#pragma once
// The completion and event handlers a component puts on a skeleton, kept so that it can take them off again when
// it goes (the skeleton may outlive it).
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/WeakRef.h"

#include <functional>

class SkeletonHooks {
  public:
    using Complete = std::function<void(engine::TrackEntry&)>;
    using Event = std::function<void(engine::TrackEntry&, const engine::AnimationEvent&)>;

    // Replaces what was bound before; an empty EVENT binds none.
    void Bind(engine::SkeletonAnimation& sk, Complete complete, Event event = {}) {
        Unbind();
        bound_ = &sk;
        complete_ = sk.state.OnComplete(std::move(complete));
        if (event) event_ = sk.state.OnEvent(std::move(event));
    }

    void Unbind() {
        if (engine::SkeletonAnimation* sk = bound_.get()) {
            if (complete_) sk->state.RemoveHandler(complete_);
            if (event_) sk->state.RemoveHandler(event_);
        }
        bound_.reset();
        complete_ = event_ = 0;
    }

  private:
    engine::WeakRef<engine::SkeletonAnimation> bound_;
    int complete_ = 0;
    int event_ = 0;
};
