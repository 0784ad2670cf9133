/*
 * Builds the sound service out of one list: KORVATH_AUDIO_EFFECTS is expanded with different X
 * macros into the clip fields, the play methods and the table that Effects returns, so the three
 * stay in step. A call such as SoundJump goes to PlayEffect, which checks the sound setting and
 * starts the PlaySound coroutine. The music takes its own path: Awake starts it and Update keeps
 * its mute flag in line with the game state. A new effect needs a new row here and the array size
 * raised in both the declaration and the definition of Effects.
 */
#pragma once
// The one sound service of the app: the menu music on its own source, muted while the settings or a play scene
// ask for it, and 46 one-shot effects, one method each, silent unless sound effects are on. Every effect plays
// on a temporary object of the current scene, so effects overlap freely and a scene change cuts them off.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <array>

// The effects: clip field (in declared order) and the method that plays it.
#define KORVATH_AUDIO_EFFECTS(X)                                                                                       \
    X(NoneAtk, SoundNoneAtk)                                                                                           \
    X(NoneSkill1, SoundNoneSkill1)                                                                                     \
    X(NunAtk, SoundNunAtk)                                                                                             \
    X(ScytheAtk, SoundScythe)                                                                                          \
    X(SwordAtk, SoundSwordAtk)                                                                                         \
    X(SwordSkill2, SoundSwordSkill2)                                                                                   \
    X(SwordSkill3, SoundSwordSkill3)                                                                                   \
    X(XoayAtk, SoundXoayAtk)                                                                                           \
    X(XoayRange, SoundXoayRange)                                                                                       \
    X(CloudAtk, SoundCloudAtk)                                                                                         \
    X(CloudSkill3, SoundCloudSkill3)                                                                                   \
    X(Gun1, SoundGun1)                                                                                                 \
    X(Gun2, SoundGun2)                                                                                                 \
    X(Gun3, SoundGun3)                                                                                                 \
    X(Gun4, SoundGun4)                                                                                                 \
    X(Gun5, SoundGun5)                                                                                                 \
    X(Gun6, SoundGun6)                                                                                                 \
    X(GunMusic1, SoundGunMusic1)                                                                                       \
    X(GunMusic2, SoundGunMusic2)                                                                                       \
    X(Gun6Special, SoundGun6Special)                                                                                   \
    X(GunError, SoundErrorGun)                                                                                         \
    X(EnemyDie, SoundEnemyDie)                                                                                         \
    X(lvUP, SoundLevelUp)                                                                                              \
    X(CoinDrop, SoundCoin)                                                                                             \
    X(GemDrop, SoundGem)                                                                                               \
    X(LazePet, SoundLazePet)                                                                                           \
    X(buttonAll, SoundButtonAll)                                                                                       \
    X(Win, SoundWin)                                                                                                   \
    X(Lose, SoundLose)                                                                                                 \
    X(Error, SoundError)                                                                                               \
    X(IncreaseDef, SoundItemDef)                                                                                       \
    X(IncreaseAttack, SoundItemAttack)                                                                                 \
    X(Jump, SoundJump)                                                                                                 \
    X(Shield, SoundShield)                                                                                             \
    X(PaladinAtk, SoundPaladinAtk)                                                                                     \
    X(PaladinSkill1, SoundPaladinSkill1)                                                                               \
    X(PaladinSkill2, SoundPaladinSkill2)                                                                               \
    X(PaladinAtk5, SoundPaladin5)                                                                                      \
    X(double_Kill, SoundDoubleKill)                                                                                    \
    X(triple_Kill, SoundTripleKill)                                                                                    \
    X(ultra_Kill, SoundUltraKill)                                                                                      \
    X(penta_Kill, SoundPentaKill)                                                                                      \
    X(hammerSkill3, SoundHammerSkill3)                                                                                 \
    X(hammerFire, SoundHammerFire)                                                                                     \
    X(ballAtk1, SoundAtkBall1)                                                                                         \
    X(ballAtk2, SoundAtkBall2)

// Callers reach the service through Instance and must expect null, as ButtonSound does. The class
// itself assigns neither BGmusic nor the clip fields. BGmusic has to be set before Awake, the one
// place that calls Play; a source set later would only have its mute flag changed by Update.
class AudioController : public engine::Behaviour {
  public:
    // One row of the table, giving the same effect by name and by member pointer. The pointers
    // belong to the class and not to an object, so a single static table serves whichever instance
    // is live.
    struct Effect {
        // Both names are string literals made by the macro's # operator, so they last as long as
        // the program and need no owner.
        const char* clipField;
        // Kept beside the clip name because it cannot be derived from it: GunError is played by
        // SoundErrorGun, and lvUP by SoundLevelUp.
        const char* method;
        // Applied to an object, as in audio->*effect.clip, it gives the field itself, so a clip
        // can be read or assigned after a search by clipField.
        engine::AudioClip AudioController::*clip;
        // Called as (audio->*effect.play)(). It passes through PlayEffect like a direct call, so
        // the sound setting still applies.
        void (AudioController::*play)();
    };

    // The live service, or none before the early scene made it; the first one made wins and later copies destroy
    // their own object.
    static AudioController* Instance() { return instance_.get(); }

    engine::AudioSource* BGmusic = nullptr; // scene: the source with the menu music, on this object
// Turns a row into a field: X(Jump, SoundJump) gives a clip named Jump. The method name is ignored
// in this expansion.
#define KORVATH_AUDIO_CLIP_FIELD(clip, method) engine::AudioClip clip;
    KORVATH_AUDIO_EFFECTS(KORVATH_AUDIO_CLIP_FIELD)
#undef KORVATH_AUDIO_CLIP_FIELD

#define KORVATH_AUDIO_EFFECT_METHOD(clip, method)                                                                      \
    void method() { PlayEffect(clip); }
    KORVATH_AUDIO_EFFECTS(KORVATH_AUDIO_EFFECT_METHOD)
#undef KORVATH_AUDIO_EFFECT_METHOD

    static const std::array<Effect, 46>& Effects();

    // A surplus copy returns before it reaches Play, so it does not start the music a second time.
    void Awake() override;
    // Reads the settings on each update, so code that changes them need not tell this class. The
    // play scene wins: with key_music at 1 and isMSGamePlay true, the music is muted.
    void Update() override;

  private:
    // Weak, so it does not keep the object alive and reads as empty after its destruction. It is
    // also per thread, so Instance finds the service only on the thread that ran Awake.
    static thread_local engine::WeakRef<AudioController> instance_;

    // Checks the setting once, at the start: turning sound effects off later does not stop one
    // that is already playing.
    void PlayEffect(const engine::AudioClip& clip);
    // Takes the clip by value because the coroutine goes on after PlayEffect has returned; its
    // frame then holds its own clip through the wait.
    engine::Routine PlaySound(engine::AudioClip clip);
};
