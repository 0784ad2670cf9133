#pragma once
// A sound by name. There is no recorded sound art: every clip is a placeholder made from its name
// (ClipSynth), so the length is known without loading anything.
#include <string>

namespace engine {

enum class AudioClipKind { Effect, Music };

class AudioClip {
  public:
    AudioClip() = default;
    // A short tone or noise burst.
    static AudioClip Effect(const std::string& name);
    // A looping arpeggio.
    static AudioClip Music(const std::string& name);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    AudioClipKind kind() const { return kind_; }
    // An empty clip (no name) plays nothing.
    bool valid() const { return !name_.empty(); }

  private:
    AudioClip(std::string name, float length, AudioClipKind kind);
    std::string name_;
    float length_ = 0.f;
    AudioClipKind kind_ = AudioClipKind::Effect;
};

} // namespace engine
