// AudioSource: play, loop, one-shots, mute, and how long it counts as playing.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using testing_support::Scenario;

// Creates the object in the current world, so callers build their Scenario first.
AudioSource* MakeSource(const char* name = "speaker") {
    return engine::GameObject::Create(name)->AddComponent<AudioSource>();
}

TEST(AudioSource, AOneShotPlaysForItsLengthInUnscaledTime) {
    struct Case {
        float timeScale;
    };
    // A clip timed in scaled time would last twice as long at 0.5 and never end at 0. All three
    // scales must give the same length.
    for (const Case c : {Case{1.f}, Case{0.5f}, Case{0.f}}) {
        Scenario world;
        AudioSource* src = MakeSource();
        world.Step();
        engine::Time::timeScale = c.timeScale;
        const AudioClip clip = AudioClip::Effect("SwordAtk");
        src->PlayOneShot(clip);
        EXPECT_TRUE(src->isPlaying());
        // Stops two steps short of the end; the four steps below then land two steps past it. The
        // margin on both sides absorbs the rounding to whole frames.
        world.StepSeconds(clip.length() - 2 * Scenario::kStep);
        EXPECT_TRUE(src->isPlaying()) << "time scale " << c.timeScale;
        world.StepSeconds(4 * Scenario::kStep);
        EXPECT_FALSE(src->isPlaying()) << "time scale " << c.timeScale;
    }
}

TEST(AudioSource, ALoopPlaysUntilStop) {
    Scenario world;
    AudioSource* src = MakeSource();
    src->clip = AudioClip::Music("Menu");
    src->loop = true;
    world.Step();
    src->Play();
    // Three lengths is far beyond where a clip without loop would have ended.
    world.StepSeconds(src->clip.length() * 3.f);
    EXPECT_TRUE(src->isPlaying());
    // Stop works at once: both checks follow without a step.
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->heardVolume(), 0.f);
}

TEST(AudioSource, MuteAndVolumeReachThePlayingClipWithinAFrame) {
    Scenario world;
    AudioSource* src = MakeSource();
    src->clip = AudioClip::Music("Menu");
    src->loop = true;
    src->volume = 0.8f;
    world.Step();
    src->Play();
    // Play applies the volume itself, so it is heard before the next step. Later changes to the
    // fields get a step to reach the sounding clip.
    EXPECT_FLOAT_EQ(src->heardVolume(), 0.8f);
    src->mute = true;
    world.Step();
    EXPECT_EQ(src->heardVolume(), 0.f);
    EXPECT_TRUE(src->isPlaying()) << "a muted source keeps playing";
    src->mute = false;
    src->volume = 0.4f;
    world.Step();
    EXPECT_FLOAT_EQ(src->heardVolume(), 0.4f);
    // Still the one entry from Play: changing mute or volume adjusts the sound and does not start
    // it again.
    EXPECT_EQ(engine::AudioService::Current().Recorded().size(), 1u);
}

TEST(AudioSource, PlayRestartsItsClipAndLeavesOneShotsGoing) {
    Scenario world;
    AudioSource* src = MakeSource();
    src->clip = AudioClip::Effect("Gun1");
    world.Step();
    // The record should read Gun2, Gun1, Gun1: the second Play is a new start, though the first
    // has not ended.
    src->PlayOneShot(AudioClip::Effect("Gun2"));
    src->Play();
    src->Play();
    const auto& rec = engine::AudioService::Current().Recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].clip, "Gun2");
    EXPECT_EQ(rec[2].clip, "Gun1");
    EXPECT_TRUE(src->isPlaying());
}

TEST(AudioSource, SwitchingOffOrDestroyingTheObjectCutsItsSound) {
    enum class Cut { Disable, Deactivate, Destroy };
    for (Cut cut : {Cut::Disable, Cut::Deactivate, Cut::Destroy}) {
        Scenario world;
        AudioSource* src = MakeSource();
        src->clip = AudioClip::Music("Menu");
        src->loop = true;
        world.Step();
        src->Play();
        ASSERT_GT(src->heardVolume(), 0.f);
        // The number of recorded starts stands for the number of voices. With exactly one, the
        // voice to ask the device about at the end is number 1.
        const int voices = static_cast<int>(engine::AudioService::Current().Recorded().size());
        ASSERT_EQ(voices, 1);
        switch (cut) {
        case Cut::Disable:
            src->SetEnabled(false);
            break;
        case Cut::Deactivate:
            src->gameObject()->SetActive(false);
            break;
        case Cut::Destroy:
            engine::Destroy(src->gameObject());
            break;
        }
        // One frame for the cut to take effect, whichever way it was made.
        world.Step();
        // After Destroy and a step the source may no longer exist, so src is not touched in that
        // case and only the device is asked.
        if (cut != Cut::Destroy) {
            EXPECT_FALSE(src->isPlaying());
            EXPECT_EQ(src->heardVolume(), 0.f);
        }
        // Voice 1 was the only one started: the device no longer plays it.
        EXPECT_EQ(engine::AudioService::Current().VoiceVolume(1), 0.f);
    }
}

TEST(AudioSource, AnInactiveSourceDoesNotPlay) {
    Scenario world;
    AudioSource* src = MakeSource();
    src->clip = AudioClip::Effect("Gun1");
    world.Step();
    src->gameObject()->SetActive(false);
    // No step lies between switching off and Play, so the refusal has to come from Play itself and
    // leave no entry.
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(engine::AudioService::Current().Recorded().empty());
}

} // namespace
