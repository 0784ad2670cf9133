/*
 * When a skeleton animation completes, switches to a looping "idle"; the name check keeps each
 * finished idle loop from restarting it.
 */
#include "play/CompleteWinLose.h"

#include "platform/anim/SkeletonAnimation.h"

void CompleteWinLose::Start() {
    if (engine::SkeletonAnimation* sk = skeleton.get())
        sk->state.OnComplete([this](engine::TrackEntry& entry) { Animcomplete(entry); });
}

void CompleteWinLose::Animcomplete(engine::TrackEntry& /*entry*/) {
    engine::SkeletonAnimation* sk = skeleton.get();
    if (sk && sk->AnimationName() != "idle") sk->state.SetAnimation(0, "idle", true);
}
