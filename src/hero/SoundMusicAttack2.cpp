/*
 * Mutes the source when key_sound is 0 and unmutes it otherwise.
 */
#include "hero/SoundMusicAttack2.h"

#include "platform/audio/AudioSource.h"
#include "state/GameManager.h"

void SoundMusicAttack2::Start() {
    if (engine::AudioSource* source = audio.get()) source->mute = GameManager::key_sound == 0;
}
