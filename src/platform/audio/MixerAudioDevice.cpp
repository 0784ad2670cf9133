/*
 * Plays clips on SDL_mixer channels. Play takes the cached chunk from ChunkFor, puts it on a free
 * channel and notes the new voice id and the chunk for that channel. Stop, SetVolume and Volume
 * find the channel again through ChannelOf, which gives -1 for a voice that has ended.
 * channelVoice_ and channelChunk_ are indexed by mixer channel, so they must grow whenever
 * channels are added.
 */
#include "platform/audio/MixerAudioDevice.h"

#include "platform/audio/ClipSynth.h"
#include "platform/core/Log.h"
#include "platform/core/Vec.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

// 0.5 becomes 64 of 128; a one-shot's scale can ask for more than 1, which is capped at full
// volume.
int MixerVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("no sound: cannot start the audio system: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warn("no sound: cannot open the sound device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than asked for, and the samples are
    // made to fit what it really has.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kStartChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(rate, channels));
}

MixerAudioDevice::MixerAudioDevice(int rate, int channels)
    : rate_(rate), outputChannels_(channels), channelVoice_(kStartChannels, 0), channelChunk_(kStartChannels, nullptr) {
}

MixerAudioDevice::~MixerAudioDevice() {
    // The channels stop before the chunks they read are freed; the sample buffers go later still,
    // with the map.
    Mix_HaltChannel(-1);
    for (auto& [key, s] : samples_)
        Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip) {
    const std::string key = (clip.kind() == AudioClipKind::Music ? "music:" : "effect:") + clip.name();
    if (auto it = samples_.find(key); it != samples_.end()) return it->second.chunk;
    const std::vector<float> mono = ClipSynth::Render(clip, rate_);
    if (mono.empty()) return nullptr;
    Sample s;
    s.pcm.reserve(mono.size() * outputChannels_);
    // Each mono sample is repeated for every output channel, as the raw load converts nothing.
    for (float v : mono)
        for (int c = 0; c < outputChannels_; ++c)
            s.pcm.push_back(static_cast<int16_t>(std::lround(v * 32767.f)));
    s.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()), static_cast<Uint32>(s.pcm.size() * sizeof(int16_t)));
    if (!s.chunk) {
        Log::Warn("cannot make the sound {}: {}", clip.name(), Mix_GetError());
        return nullptr;
    }
    // The vector's buffer does not move when the map takes the Sample.
    return samples_.emplace(key, std::move(s)).first->second.chunk;
}

int MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // All channels are busy: double them, from 32 to 64, 128 and at last 256, and try once more.
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        const int more = static_cast<int>(channelVoice_.size()) * 2;
        Mix_AllocateChannels(more);
        channelVoice_.resize(more, 0);
        channelChunk_.resize(more, nullptr);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warn("sound {} not played: every mixer channel is busy", clip.name());
        return 0;
    }
    // A channel keeps the volume of its previous voice, so it is set at each start.
    Mix_Volume(channel, MixerVolume(volume));
    const int id = nextVoice_++;
    channelVoice_[channel] = id;
    channelChunk_[channel] = chunk;
    return id;
}

int MixerAudioDevice::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) {
            const int c = static_cast<int>(ch);
            // The id stays noted after the sound ends, so the mixer is asked whether the channel
            // still plays this chunk.
            return Mix_Playing(c) && Mix_GetChunk(c) == channelChunk_[ch] ? c : -1;
        }
    return -1;
}

void MixerAudioDevice::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioDevice::SetVolume(int voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

float MixerAudioDevice::Volume(int voice) const {
    const int ch = ChannelOf(voice);
    // -1 only reads the volume. It comes in steps of 1/128: 0.3 is stored as 38 and reads back as
    // about 0.297.
    return ch < 0 ? 0.f : static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
}

} // namespace engine
