#pragma once
// Tracks of animations on one skeleton, with the callbacks the game binds to.
//
// Order of callbacks while advancing a track: Start when an entry first plays (its first advance),
// then the events it passes in time order; Complete at every loop end (once for a one-shot, which
// then holds its last frame and stays current); End when a started entry stops being current
// (replaced, cleared, or followed by a queued entry). Within one advance that crosses a loop end:
// the events before it, Complete, then the events after it. An event at time 0 fires when its entry
// first plays and at every loop start. Tracks advance in index order.
//
// Queued entries (AddAnimation) wait for the entry before them to complete (its next loop end, or
// its end for a one-shot), then for their delay in skeleton time; an entry queued on an empty track
// or behind a completed one-shot counts its delay from the moment it was queued. The time left over
// in the frame goes on into the new entry.
//
// Handlers may set, queue and clear animations and destroy the object. An entry set from a handler
// starts on the next advance; the replaced entry fires nothing more; delivery stops the moment the
// owning component is dead (or, while advancing, no longer active).
#include "platform/anim/TrackEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationState {
  public:
    static constexpr int kMaxTracks = 16;
    // A safety bound on loop ends and switches per track and advance; the rest of the time is dropped.
    static constexpr int kMaxStepsPerAdvance = 1000;

    using EntryHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const AnimationEvent&)>;

    AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Empties every track without callbacks.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }
    // Callbacks stop when this component is dead; the advance stops when it is not active either.
    void SetOwner(const Component* owner);

    // Replaces the track's current entry and its queue. A missing animation or a track outside
    // 0..kMaxTracks-1 is logged and ignored (nullptr, track unchanged).
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track (see the top of this file). Faults as SetAnimation.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    // nullptr for an empty track.
    TrackEntry* GetCurrent(int track) const;
    // Empty for an empty track.
    const std::string& CurrentName(int track) const;

    // Advances every track by `delta` seconds of skeleton time (before each entry's own time scale).
    void Update(float delta);

    // Each returns an id for RemoveHandler (0 for an empty handler, which is logged and not added).
    int OnStart(EntryHandler fn);
    int OnEnd(EntryHandler fn);
    int OnComplete(EntryHandler fn);
    int OnEvent(EventHandler fn);
    bool RemoveHandler(int id);
    void ClearHandlers();

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
        bool armed = false; // the front of the queue is counting its delay
        float clock = 0.f;  // skeleton seconds since armed
    };
    struct Seen {
        const TrackEntry* current;
        bool queued;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop, const char* what);
    Track& TrackAt(int index);
    // Drops the track's queue and plays NEXT (none: nothing) in place of its entry, which ends.
    void ReplaceTrack(Track& tr, const std::shared_ptr<TrackEntry>& next);
    void AdvanceTrack(Track& tr, float dt);
    // false when the track changed under the entry or the owner can no longer advance.
    bool FireEvents(Track& tr, const std::shared_ptr<TrackEntry>& cur, float upTo);
    bool StillPlaying(const Track& tr, const std::shared_ptr<TrackEntry>& cur) const;
    bool StartQueued(Track& tr);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    bool CanDeliver() const;
    bool CanAdvance() const;
    std::string Context() const;

    std::shared_ptr<const SkeletonData> data_;
    const Component* owner_ = nullptr;
    std::shared_ptr<const Lifetime> ownerLife_;
    std::vector<std::unique_ptr<Track>> tracks_; // heap tracks: handlers may add tracks mid-advance
    std::vector<std::shared_ptr<TrackEntry>> retired_;
    std::vector<Seen> seen_;
    Signal<TrackEntry&> start_, end_, complete_;
    Signal<TrackEntry&, const AnimationEvent&> event_;
};

} // namespace engine
