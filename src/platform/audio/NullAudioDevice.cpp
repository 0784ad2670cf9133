/*
 * Keeps a list of starts and a map of live voices, timed by the unscaled clock in place of real
 * sound. Play drops the ended voices, adds to both and returns the next id.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/core/Time.h"

#include <limits>

namespace engine {

int NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    const double now = Time::unscaledTimeAsDouble;
    std::erase_if(live_, [now](const auto& v) { return v.second.end <= now; });
    // The oldest half goes at once, so a start costs the same however long the run.
    if (recorded_.size() == 2 * kRecordKept)
        recorded_.erase(recorded_.begin(), recorded_.begin() + static_cast<std::ptrdiff_t>(kRecordKept));
    // A list that had reached 8192 has just lost its oldest 4096, so this start makes it 4097.
    recorded_.push_back({clip.name(), Time::frameCount, clip.kind(), volume, loop});
    const int id = nextVoice_++;
    live_[id] = {volume, loop ? std::numeric_limits<double>::infinity() : now + clip.length()};
    return id;
}

void NullAudioDevice::Stop(int voice) { live_.erase(voice); }

void NullAudioDevice::SetVolume(int voice, float volume) {
    if (auto it = live_.find(voice); it != live_.end()) it->second.volume = volume;
}

float NullAudioDevice::Volume(int voice) const {
    auto it = live_.find(voice);
    // Ended voices are swept only in Play, so the end time is checked here as well.
    if (it == live_.end() || it->second.end <= Time::unscaledTimeAsDouble) return 0.f;
    return it->second.volume;
}

} // namespace engine
