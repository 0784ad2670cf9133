/*
 * Turns elapsed time into a frame of the current clip and puts that frame's name on the object's
 * Sprite, if it has one. Play starts over and shows the first frame at once; Update advances from
 * there.
 */
#include "platform/ui/SpriteAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite.h"

namespace engine {

void SpriteAnimator::Play(SpriteClip clip) {
    clip_ = std::move(clip);
    time_ = 0.f;
    frame_ = 0;
    playing_ = true;
    ShowFrame();
}

void SpriteAnimator::Update() {
    if (!playing_) return;
    const int frames = static_cast<int>(clip_.frames.size());
    if (frames == 0 || clip_.fps <= 0.f) {
        playing_ = false;
        completed_.Invoke(*this, clip_.name);
        return;
    }
    time_ += Time::deltaTime;
    const float length = static_cast<float>(frames) / clip_.fps;
    while (time_ >= length) {
        if (!clip_.loop) {
            frame_ = frames - 1;
            ShowFrame();
            // Cleared before the handlers run, so one that starts another clip through Play keeps
            // it playing.
            playing_ = false;
            completed_.Invoke(*this, clip_.name);
            return;
        }
        time_ -= length;
        completed_.Invoke(*this, clip_.name);
        // A handler may have destroyed this animator; the rest of the update is then skipped.
        if (!alive()) return;
    }
    const int now = std::min(static_cast<int>(time_ * clip_.fps), frames - 1);
    if (now != frame_) {
        frame_ = now;
        ShowFrame();
    }
}

void SpriteAnimator::ShowFrame() {
    if (clip_.frames.empty()) return;
    if (auto* sprite = gameObject()->GetComponent<Sprite>())
        sprite->SetSprite(clip_.frames[static_cast<size_t>(frame_)]);
}

} // namespace engine
