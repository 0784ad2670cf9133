/*
 * Plays animations on numbered tracks, each with one current entry and a queue, and reports
 * starts, timed events, completions and ends to handlers. SetAnimation and AddAnimation only place
 * entries; Update moves them through AdvanceTrack, which cuts the time step wherever something is
 * due. A handler may replace entries or destroy the owner, so an advance checks after its
 * callbacks whether it may go on. Entries that leave a track stay in retired_ until the next
 * Update, which keeps raw pointers to them valid until then.
 */
#include "platform/anim/AnimationState.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

// Empties the tracks without calling end handlers, unlike ClearTracks. The Track objects are reset
// in place, so references to them stay good.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    for (auto& tr : tracks_) {
        for (auto& q : tr->queue)
            retired_.push_back(q);
        if (tr->current) retired_.push_back(tr->current);
        *tr = Track{};
    }
    for (auto& e : retired_)
        e->ended_ = true;
    data_ = std::move(data);
}

void AnimationState::SetOwner(const Component* owner) {
    owner_ = owner;
    // The lifetime record is kept apart from the owner so that it can be asked after the owner is
    // destroyed.
    ownerLife_ = owner ? owner->lifetime() : nullptr;
}

bool AnimationState::CanDeliver() const { return !owner_ || ownerLife_->alive; }

// Stricter than CanDeliver: a disabled owner stops the clock but can still receive callbacks.
// Without an owner both are true.
bool AnimationState::CanAdvance() const { return !owner_ || (ownerLife_->alive && owner_->isActiveAndEnabled()); }

std::string AnimationState::Context() const {
    std::string s = "Skeleton '" + (data_ ? data_->name : std::string("(none)")) + "'";
    if (owner_ && ownerLife_->alive && owner_->gameObject()) s += " on '" + owner_->gameObject()->name() + "'";
    return s;
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const std::string& name, bool loop, const char* what) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warn("{}: {} '{}' on track {} ignored: tracks are 0 to {}", Context(), what, name, track, kMaxTracks - 1);
        return nullptr;
    }
    const AnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Warn("{}: {} '{}' ignored: no such animation", Context(), what, name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    // The entry shares the skeleton data because animation_ points into it; the pointer stays good
    // after SetData swaps the data.
    e->data_ = data_;
    e->animation_ = anim;
    e->track_ = track;
    e->loop_ = loop;
    return e;
}

// Asking for track 3 creates all tracks up to it. Each Track is allocated separately, so growing
// the vector does not move one that is in use.
AnimationState::Track& AnimationState::TrackAt(int index) {
    while (tracks_.size() <= static_cast<size_t>(index))
        tracks_.push_back(std::make_unique<Track>());
    return *tracks_[static_cast<size_t>(index)];
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = MakeEntry(track, name, loop, "SetAnimation");
    // A bad track or name returns null and leaves what is playing untouched.
    if (!entry) return nullptr;
    ReplaceTrack(TrackAt(track), entry);
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto entry = MakeEntry(track, name, loop, "AddAnimation");
    if (!entry) return nullptr;
    entry->delay_ = std::max(0.f, delay);
    Track& tr = TrackAt(track);
    tr.queue.push_back(entry);
    // The delay counts from the completion of the entry before it, or from now when the track is
    // idle or its animation has finished. An entry behind others in the queue waits its turn.
    if (tr.queue.size() == 1 && (!tr.current || tr.current->complete_)) {
        tr.armed = true;
        tr.clock = 0.f;
    }
    return entry.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    ReplaceTrack(*tracks_[static_cast<size_t>(track)], nullptr);
}

void AnimationState::ReplaceTrack(Track& tr, const std::shared_ptr<TrackEntry>& next) {
    for (auto& q : tr.queue) {
        q->ended_ = true;
        retired_.push_back(q);
    }
    tr.queue.clear();
    tr.armed = false;
    tr.clock = 0.f;
    auto old = std::move(tr.current);
    // The new entry is in place before the end handler runs, so the handler sees it, and an
    // animation the handler sets is not overwritten.
    tr.current = next;
    if (old) EndEntry(old);
}

void AnimationState::ClearTracks() {
    // The size is read again each time, as an end handler may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)]->current.get();
}

const std::string& AnimationState::CurrentName(int track) const {
    static const std::string none;
    const TrackEntry* e = GetCurrent(track);
    return e ? e->animationName() : none;
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    entry->ended_ = true;
    retired_.push_back(entry);
    // An entry that never started ends without a callback.
    if (entry->started_) end_.InvokeWhile([this] { return CanDeliver(); }, *entry);
}

bool AnimationState::StillPlaying(const Track& tr, const std::shared_ptr<TrackEntry>& cur) const {
    return tr.current == cur && CanAdvance();
}

bool AnimationState::FireEvents(Track& tr, const std::shared_ptr<TrackEntry>& cur, float upTo) {
    const auto& events = cur->animation_->events;
    // Events must be sorted by time, as the loop stops at the first later one. The index moves on
    // before the handler is called, and an event exactly at upTo fires.
    while (cur->nextEvent_ < events.size() && events[cur->nextEvent_].time <= upTo) {
        const AnimationEvent& e = events[cur->nextEvent_++];
        event_.InvokeWhile([this] { return CanDeliver(); }, *cur, e);
        if (!StillPlaying(tr, cur)) return false;
    }
    return true;
}

// Returns false when the end handler of the old entry replaced the new one or stopped the owner,
// which ends the advance.
bool AnimationState::StartQueued(Track& tr) {
    auto next = tr.queue.front();
    tr.queue.erase(tr.queue.begin());
    auto old = std::move(tr.current);
    tr.current = next;
    tr.armed = false;
    tr.clock = 0.f;
    if (old) EndEntry(old);
    return StillPlaying(tr, next);
}

void AnimationState::Update(float delta) {
    retired_.clear();
    // Written so that NaN becomes 0 as well as negatives. A step of 0 still starts new entries and
    // fires their events at time 0.
    if (!(delta > 0.f)) delta = 0.f;
    // Entries that handlers set during this advance start on the next one.
    seen_.clear();
    for (const auto& t : tracks_)
        seen_.push_back({t->current.get(), !t->queue.empty()});
    // Tracks that handlers create are beyond this list and wait for the next Update.
    for (size_t i = 0; i < seen_.size(); ++i) {
        if (!CanAdvance()) return;
        Track& tr = *tracks_[i];
        if (tr.current.get() != seen_[i].current || (!tr.current && !seen_[i].queued)) continue;
        AdvanceTrack(tr, delta);
    }
}

void AnimationState::AdvanceTrack(Track& tr, float dt) {
    const auto deliver = [this] { return CanDeliver(); };
    // The limit ends cases that use up no time, such as a looping animation of zero length.
    for (int step = 0; step < kMaxStepsPerAdvance; ++step) {
        if (!CanAdvance()) return;
        const std::shared_ptr<TrackEntry> cur = tr.current;
        if (!cur) {
            if (tr.queue.empty()) return;
            // With a delay of 0.5 and a clock at 0.3, a step of 0.05 only waits; a step of 0.3
            // starts the entry with 0.1 left to play.
            const float need = tr.queue.front()->delay_ - tr.clock;
            if (dt < need) {
                tr.clock += dt;
                return;
            }
            dt -= std::max(0.f, need);
            if (!StartQueued(tr)) return;
            continue;
        }
        if (!cur->started_) {
            cur->started_ = true;
            start_.InvokeWhile(deliver, *cur);
            if (!StillPlaying(tr, cur) || !FireEvents(tr, cur, 0.f)) return;
        }

        const float scale = std::max(0.f, cur->timeScale);
        const float duration = cur->animation_->duration;
        float seg = dt;
        bool queueDue = false;
        if (tr.armed && !tr.queue.empty()) {
            const float need = std::max(0.f, tr.queue.front()->delay_ - tr.clock);
            if (need <= seg) {
                seg = need;
                queueDue = true;
            }
        }
        if (!cur->complete_ && scale > 0.f) {
            // Converted to unscaled time: duration 1, time 0.6 and scale 2 give 0.2. On a tie with
            // a due queue entry, completion goes first.
            const float toEnd = (duration - cur->time_) / scale;
            if (toEnd <= seg) {
                cur->trackTime_ += duration - cur->time_;
                cur->time_ = duration;
                dt -= toEnd;
                if (tr.armed) tr.clock += toEnd;
                if (!FireEvents(tr, cur, duration)) return;
                ++cur->loops_;
                complete_.InvokeWhile(deliver, *cur);
                if (!StillPlaying(tr, cur)) return;
                if (cur->loop_) {
                    cur->time_ = 0.f;
                    cur->nextEvent_ = 0;
                } else {
                    cur->complete_ = true;
                }
                // Armed after the callback, so an entry queued by the complete handler counts too.
                // A looping animation also arms here, so its successor waits for the end of a
                // loop, not for the loops to stop.
                if (!tr.queue.empty() && !tr.armed) {
                    tr.armed = true;
                    tr.clock = 0.f;
                }
                continue;
            }
        }
        if (!cur->complete_ && seg > 0.f && scale > 0.f) {
            cur->time_ = std::min(duration, cur->time_ + seg * scale);
            cur->trackTime_ += seg * scale;
            if (!FireEvents(tr, cur, cur->time_)) return;
        }
        // The queue's clock runs unscaled, even while the current entry is finished or has a time
        // scale of 0.
        if (tr.armed) tr.clock += seg;
        dt -= seg;
        // Only a queue entry that has just started goes round again, to play the rest of dt.
        if (!queueDue || !StartQueued(tr)) return;
    }
}

int AnimationState::OnStart(EntryHandler fn) { return start_.Add(std::move(fn)); }

int AnimationState::OnEnd(EntryHandler fn) { return end_.Add(std::move(fn)); }

int AnimationState::OnComplete(EntryHandler fn) { return complete_.Add(std::move(fn)); }

int AnimationState::OnEvent(EventHandler fn) { return event_.Add(std::move(fn)); }

bool AnimationState::RemoveHandler(int id) {
    // Stops at the first list that removes the id; false when none of them has it.
    return start_.Remove(id) || end_.Remove(id) || complete_.Remove(id) || event_.Remove(id);
}

void AnimationState::ClearHandlers() {
    start_.Clear();
    end_.Clear();
    complete_.Clear();
    event_.Clear();
}

} // namespace engine
