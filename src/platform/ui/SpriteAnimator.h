#pragma once
// Plays clips of sprite names on the Sprite of its object at a frame rate, in scaled time. A clip that does not
// loop stops on its last frame and then fires the clip-completed event once; a looping clip fires it at every
// loop end. A clip without frames completes at once.
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

#include <string>
#include <vector>

namespace engine {

struct SpriteClip {
    std::string name;
    std::vector<std::string> frames;
    float fps = 12.f;
    bool loop = false;
};

class SpriteAnimator : public Component {
  public:
    using CompletedFn = std::function<void(SpriteAnimator&, const std::string& clip)>;

    void Play(SpriteClip clip);
    const std::string& clipName() const { return clip_.name; }
    bool playing() const { return playing_; }
    int frame() const { return frame_; }
    // The handler goes quiet once OWNER is destroyed.
    void AddClipCompleted(CompletedFn fn, const Component* owner) { completed_.Add(std::move(fn), owner); }

    void Update() override;

  private:
    void ShowFrame();

    SpriteClip clip_;
    float time_ = 0.f;
    int frame_ = 0;
    bool playing_ = false;
    Signal<SpriteAnimator&, const std::string&> completed_;
};

} // namespace engine
