#pragma once
// Mutes an effect's own sound while sound effects are off. It looks once, when the effect starts: a later change
// of the setting does not reach an effect that is already there.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class AudioSource;
}

class SoundMusicAttack2 : public engine::Behaviour {
  public:
    engine::WeakRef<engine::AudioSource> audio; // template

    void Start() override;
};
