#pragma once
// Where sounds go: SDL_mixer, or the recording null device of headless runs. A started sound is a
// voice, known by an id; ids are never reused, so a stale id addresses nothing.
#include "platform/audio/AudioClip.h"

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // The voice's id (> 0), or 0 when the clip could not start. volume is from 0 to 1.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // 0 for a voice that has stopped or never was.
    virtual float Volume(int voice) const = 0;
};

} // namespace engine
