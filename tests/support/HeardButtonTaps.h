#pragma once
// How many button taps were heard in this world: the plays of "buttonAll" the silent sound device recorded.
#include "platform/audio/AudioService.h"

namespace testing_support {

inline int ButtonSounds() {
    int n = 0;
    for (const auto& sound : engine::AudioService::Current().Recorded())
        n += sound.clip == "buttonAll" ? 1 : 0;
    return n;
}

} // namespace testing_support
