#pragma once
// The world's sound: one looping music voice and any number of one-shot effects, plus the voices
// of AudioSource components. Clips are placeholders made from their names at first use.
//
// Headless runs, and windowed runs whose sound device cannot open (logged once), use the null
// device: nothing is heard and the recent starts are recorded (Recorded) with their frame, kind and volume.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/PlayedSound.h"
#include "platform/core/World.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class NullAudioDevice;

class AudioService : public WorldService {
  public:
    AudioService();
    ~AudioService() override;

    static AudioService& Current() { return World::Current().Service<AudioService>(); }

    // Starts the effect once and returns its clip (the length tells when it ends); an empty clip,
    // with nothing played, for an empty name or a volume outside 0..1.
    AudioClip PlayEffect(const std::string& clipName, float volume = 1.f);

    // Music: one looping voice. Asking for the music that already plays keeps it going.
    void PlayMusic(const std::string& clipName);
    void StopMusic();
    void SetMusicMuted(bool muted);
    // 0..1; a value outside is logged and ignored.
    void SetMusicVolume(float volume);
    bool musicPlaying() const { return musicVoice_ != 0; }
    const std::string& musicClip() const { return musicClip_; }
    bool musicMuted() const { return musicMuted_; }
    float musicVolume() const { return musicVolume_; }

    // Voices, for AudioSource. volume is the effective one (0 while muted).
    int StartVoice(const AudioClip& clip, float volume, bool loop);
    void StopVoice(int voice);
    void SetVoiceVolume(int voice, float volume);
    // What the device plays the voice at now: 0 once it stopped.
    float VoiceVolume(int voice) const;

    // True when sounds go to the recording null device.
    bool recording() const { return null_ != nullptr; }
    // The recent starts since the world began or the last ClearRecorded, oldest first, at least the last
    // NullAudioDevice::kRecordKept of them (empty with a real device).
    const std::vector<PlayedSound>& Recorded() const;
    void ClearRecorded();

  private:
    float MusicLevel() const { return musicMuted_ ? 0.f : musicVolume_; }

    std::unique_ptr<AudioDevice> device_;
    NullAudioDevice* null_ = nullptr;
    int musicVoice_ = 0;
    std::string musicClip_;
    bool musicMuted_ = false;
    float musicVolume_ = 1.f;
};

} // namespace engine
