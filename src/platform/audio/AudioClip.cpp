/*
 * Builds clips of either kind, with the length worked out by ClipSynth from the name alone; an
 * empty name gives the default clip, which has length 0 and is not valid.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/ClipSynth.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, float length, AudioClipKind kind)
    : name_(std::move(name)), length_(length), kind_(kind) {}

AudioClip AudioClip::Effect(const std::string& name) {
    return name.empty() ? AudioClip() : AudioClip(name, ClipSynth::EffectLength(name), AudioClipKind::Effect);
}

AudioClip AudioClip::Music(const std::string& name) {
    return name.empty() ? AudioClip() : AudioClip(name, ClipSynth::MusicLength(name), AudioClipKind::Music);
}

} // namespace engine
