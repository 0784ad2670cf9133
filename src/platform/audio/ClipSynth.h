#pragma once
// Placeholder sounds made from a clip's name. Pitch, glide, envelope, noise mix and length come
// from a hash of the name, so each name sounds different and the same on every run and machine.
// Effects are short tones or noise bursts; music is a four-chord arpeggio that loops without a click.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ClipSynth {
  public:
    static float EffectLength(const std::string& name);
    static float MusicLength(const std::string& name);
    // Mono samples in [-1, 1], round(length * sampleRate) of them.
    static std::vector<float> Render(const AudioClip& clip, int sampleRate);

  private:
    static std::vector<float> RenderEffect(const std::string& name, float length, int sampleRate);
    static std::vector<float> RenderMusic(const std::string& name, float length, int sampleRate);
};

} // namespace engine
