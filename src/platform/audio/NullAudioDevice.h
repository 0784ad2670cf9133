#pragma once
// The device of headless runs (and of windowed runs without a sound device): plays nothing and
// records the recent starts, so tests can assert on the sounds of a run. The record is bounded: a long run
// keeps its last kRecordKept starts at least, never more than twice that.
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayedSound.h"

#include <cstddef>
#include <map>
#include <vector>

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    static constexpr std::size_t kRecordKept = 4096;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    // A voice is live until stopped or, unless it loops, until its clip's length has passed in
    // unscaled time (sound plays at its normal speed whatever the time scale).
    float Volume(int voice) const override;

    const std::vector<PlayedSound>& recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }

  private:
    std::vector<PlayedSound> recorded_;
    struct Voice {
        float volume;
        double end; // unscaled time; infinite for a loop
    };
    std::map<int, Voice> live_;
    int nextVoice_ = 1;
};

} // namespace engine
