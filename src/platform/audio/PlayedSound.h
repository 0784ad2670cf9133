#pragma once
// One sound started on the recording null device, for tests to assert on.
#include "platform/audio/AudioClip.h"

#include <string>

namespace engine {

struct PlayedSound {
    std::string clip;
    int frame = 0; // Time::frameCount when it started
    AudioClipKind kind = AudioClipKind::Effect;
    float volume = 1.f; // as started: 0 for a muted source
    bool loop = false;
};

} // namespace engine
