/*
 * Plays a component's clip and its one-shots as AudioService voices, and tells from the unscaled
 * clock, not from the device, which of them still sound. Play and PlayOneShot both pass through
 * CanPlay and Start, which sets a voice's end time from the clip length. LateUpdate compares Level
 * with applied_ and, when they differ, sends the new level to the voices still sounding.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Vec.h"

#include <cmath>
#include <limits>

namespace engine {

bool AudioSource::Voice::sounding() const { return id != 0 && Time::unscaledTimeAsDouble < end; }

// Mute is applied last, so a bad volume is reported even while muted. -0.5 becomes 0, 3 becomes 1
// and a non-finite value becomes 1. The last value warned of is remembered, so a bad finite volume
// that stays the same is logged once.
float AudioSource::Level() {
    float v = volume;
    if (!std::isfinite(v) || v < 0.f || v > 1.f) {
        if (v != warnedVolume_) {
            warnedVolume_ = v;
            Log::Warn("audio source on {}: volume {} is not from 0 to 1", gameObject()->name(), v);
        }
        v = std::isfinite(v) ? Mathf::Clamp01(v) : 1.f;
    }
    return mute ? 0.f : v;
}

bool AudioSource::CanPlay(const AudioClip& c) const {
    const std::string owner = gameObject() ? gameObject()->name() : std::string("no object");
    if (!c.valid()) {
        Log::Warn("audio source on {}: no clip to play", owner);
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warn("audio source on {}: cannot play while inactive or disabled", owner);
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::Start(const AudioClip& c, float scale, bool looping) {
    applied_ = Level();
    Voice v;
    v.id = AudioService::Current().StartVoice(c, applied_ * scale, looping);
    v.scale = scale;
    // An infinite end keeps a loop sounding until Stop; a 0.3 s clip started at 10.0 ends at 10.3.
    v.end = looping ? std::numeric_limits<double>::infinity()
                    : Time::unscaledTimeAsDouble + static_cast<double>(c.length());
    return v;
}

void AudioSource::Play() {
    if (!CanPlay(clip)) return;
    // Play restarts the clip: without this the old voice would run on with no id left to stop it.
    if (main_.id) AudioService::Current().StopVoice(main_.id);
    main_ = Start(clip, 1.f, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!std::isfinite(volumeScale) || volumeScale < 0.f) {
        Log::Warn("PlayOneShot {}: volume scale {} is not 0 or more", oneShot.name(), volumeScale);
        return;
    }
    if (!CanPlay(oneShot)) return;
    // Dropping the finished voices at each new one-shot keeps the list from growing over a long
    // run.
    std::erase_if(oneShots_, [](const Voice& v) { return !v.sounding(); });
    if (Voice v = Start(oneShot, volumeScale, false); v.id) oneShots_.push_back(v);
}

void AudioSource::Stop() {
    AudioService* service = World::Current().FindService<AudioService>();
    if (service) {
        if (main_.id) service->StopVoice(main_.id);
        for (const Voice& v : oneShots_)
            service->StopVoice(v.id);
    }
    main_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (main_.sounding()) return true;
    for (const Voice& v : oneShots_)
        if (v.sounding()) return true;
    return false;
}

float AudioSource::heardVolume() const {
    const AudioService* service = World::Current().FindService<AudioService>();
    return service && main_.sounding() ? service->VoiceVolume(main_.id) : 0.f;
}

void AudioSource::LateUpdate() {
    const float level = Level();
    if (level == applied_) return;
    applied_ = level;
    AudioService* service = World::Current().FindService<AudioService>();
    if (!service) return;
    if (main_.sounding()) service->SetVoiceVolume(main_.id, level);
    // Each one-shot keeps its own scale: at level 0.5 and scale 0.4 it gets 0.2.
    for (const Voice& v : oneShots_)
        if (v.sounding()) service->SetVoiceVolume(v.id, level * v.scale);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine
