/*
 * Routes sounds to one device, chosen when the service is built: the mixer if it opens, else the
 * recording null device. Effects are started and their voice ids dropped, while the music voice is
 * kept so that it can be replaced, muted or changed in volume. Names and volumes are checked here
 * before a clip is made, except in the voice calls, which pass the caller's volume straight on.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

#include <cmath>

namespace engine {
namespace {

// Per thread, so a service built later on the same thread does not repeat the warning.
thread_local bool fallbackLogged = false;

bool ValidVolume(float v) { return std::isfinite(v) && v >= 0.f && v <= 1.f; }

} // namespace

AudioService::AudioService() {
    if (!Application::headless) {
        device_ = MixerAudioDevice::Open();
        if (!device_ && !fallbackLogged) {
            fallbackLogged = true;
            Log::Warn("sound is off for this run: sounds are recorded, not played");
        }
    }
    if (!device_) {
        auto null = std::make_unique<NullAudioDevice>();
        // Taken before the move: device_ owns the object and null_ only points at it, to reach the
        // record.
        null_ = null.get();
        device_ = std::move(null);
    }
}

AudioService::~AudioService() = default;

AudioClip AudioService::PlayEffect(const std::string& clipName, float volume) {
    if (clipName.empty()) {
        Log::Warn("PlayEffect needs a clip name");
        return {};
    }
    if (!ValidVolume(volume)) {
        Log::Warn("PlayEffect {}: volume {} is not from 0 to 1", clipName, volume);
        return {};
    }
    AudioClip clip = AudioClip::Effect(clipName);
    device_->Play(clip, volume, false);
    return clip;
}

void AudioService::PlayMusic(const std::string& clipName) {
    if (clipName.empty()) {
        Log::Warn("PlayMusic needs a clip name");
        return;
    }
    if (musicVoice_ && clipName == musicClip_) return;
    StopMusic();
    musicVoice_ = device_->Play(AudioClip::Music(clipName), MusicLevel(), true);
    // Named only after a successful start, so a failed one is tried again on the next call.
    if (musicVoice_) musicClip_ = clipName;
}

void AudioService::StopMusic() {
    if (musicVoice_) device_->Stop(musicVoice_);
    musicVoice_ = 0;
    musicClip_.clear();
}

// Muted music keeps running at volume 0: with musicVolume_ at 0.6 the voice goes to 0 and back to
// 0.6 without restarting.
void AudioService::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    if (musicVoice_) device_->SetVolume(musicVoice_, MusicLevel());
}

void AudioService::SetMusicVolume(float volume) {
    if (!ValidVolume(volume)) {
        Log::Warn("music volume {} is not from 0 to 1", volume);
        return;
    }
    musicVolume_ = volume;
    if (musicVoice_) device_->SetVolume(musicVoice_, MusicLevel());
}

int AudioService::StartVoice(const AudioClip& clip, float volume, bool loop) {
    return clip.valid() ? device_->Play(clip, volume, loop) : 0;
}

void AudioService::StopVoice(int voice) { device_->Stop(voice); }

void AudioService::SetVoiceVolume(int voice, float volume) { device_->SetVolume(voice, volume); }

float AudioService::VoiceVolume(int voice) const { return device_->Volume(voice); }

const std::vector<PlayedSound>& AudioService::Recorded() const {
    static const std::vector<PlayedSound> none;
    return null_ ? null_->recorded() : none;
}

void AudioService::ClearRecorded() {
    if (null_) null_->ClearRecorded();
}

} // namespace engine
