#pragma once
// Sound through SDL_mixer: each clip is made once from its name at first use and kept in memory;
// each voice plays on a mixer channel, and channels are added when every one is busy.
#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice : public AudioDevice {
  public:
    // nullptr (logged) when no sound device can be opened.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    float Volume(int voice) const override;

  private:
    struct Sample {
        std::vector<int16_t> pcm; // owned here: the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    MixerAudioDevice(int rate, int channels);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // The mixer channel still playing the voice, or -1.
    int ChannelOf(int voice) const;

    int rate_;
    int outputChannels_;
    std::map<std::string, Sample> samples_; // by kind and clip name
    std::vector<int> channelVoice_;         // voice id last started on each mixer channel
    std::vector<Mix_Chunk*> channelChunk_;
    int nextVoice_ = 1;
};

} // namespace engine
