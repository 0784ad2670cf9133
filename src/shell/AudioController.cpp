/*
 * Plays the menu music and the one-shot effects as the GameManager settings allow. The first copy
 * to wake keeps the static reference and survives scene loads, while an effect gets its own
 * short-lived object.
 */
#include "shell/AudioController.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "state/GameManager.h"

thread_local engine::WeakRef<AudioController> AudioController::instance_;

const std::array<AudioController::Effect, 46>& AudioController::Effects() {
#define KORVATH_AUDIO_EFFECT_ROW(clip, method) {#clip, #method, &AudioController::clip, &AudioController::method},
    // The row X(Jump, SoundJump) becomes "Jump", "SoundJump" and pointers to those two members.
    static const std::array<Effect, 46> effects{{KORVATH_AUDIO_EFFECTS(KORVATH_AUDIO_EFFECT_ROW)}};
#undef KORVATH_AUDIO_EFFECT_ROW
    return effects;
}

void AudioController::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->DontDestroyOnLoad();
    if (!BGmusic) return;
    // Set before Play, so a player with music off hears no first moment of it.
    BGmusic->mute = GameManager::key_music == 0;
    BGmusic->Play();
}

void AudioController::Update() {
    if (!BGmusic) return;
    if (GameManager::key_music == 0 || GameManager::isMSGamePlay)
        BGmusic->mute = true;
    else if (GameManager::key_music == 1)
        BGmusic->mute = false;
}

void AudioController::PlayEffect(const engine::AudioClip& clip) {
    if (GameManager::key_sound == 1) StartCoroutine(PlaySound(clip));
}

engine::Routine AudioController::PlaySound(engine::AudioClip clip) {
    engine::GameObject* go = engine::GameObject::Create("Audio: " + clip.name());
    const engine::WeakRef<engine::GameObject> carrier(go);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->PlayOneShot(clip);
    co_await engine::Wait(clip.length());
    // The coroutine runs on this lasting object, so a scene change during the wait may already
    // have destroyed the carrier.
    if (carrier) engine::Destroy(carrier.get());
}
