#pragma once
// A sound source carried by a game object: its own clip played (and looped) by Play, and any
// number of overlapping one-shots. Changes of volume and mute reach what plays at LateUpdate of
// the frame. Disabling or destroying the source stops its sounds.
//
// isPlaying follows the clip lengths in unscaled time: sound plays at its normal speed whatever
// Time::timeScale says, so a pause (time scale 0) lets a playing effect end on time. A looping
// clip plays until Stop.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <vector>

namespace engine {

class AudioSource : public Component {
  public:
    AudioClip clip;
    bool loop = false;
    float volume = 1.f; // 0..1; values outside are logged and clamped
    bool mute = false;
    bool playOnAwake = false; // plays its clip each time it is enabled

    void Play();
    void Stop();
    // Plays the clip once on this source, beside whatever else it plays, at volume x volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.f);
    // The source's clip or one of its one-shots is still sounding.
    bool isPlaying() const;
    // The volume the device plays the source's own clip at now: 0 while muted or once it ended.
    float heardVolume() const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Voice {
        int id = 0;
        float scale = 1.f;
        double end = 0.0; // unscaled time; infinite for a loop
        bool sounding() const;
    };
    float Level();
    bool CanPlay(const AudioClip& c) const;
    Voice Start(const AudioClip& c, float scale, bool looping);

    Voice main_;
    std::vector<Voice> oneShots_;
    float applied_ = 1.f; // the level last given to the voices
    float warnedVolume_ = 1.f;
};

} // namespace engine
