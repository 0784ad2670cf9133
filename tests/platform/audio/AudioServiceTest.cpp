// The recording null device of headless runs: what played, on which frame, as what, how loud.
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioClipKind;
using engine::AudioService;
using engine::AudioSource;
using engine::PlayedSound;

// Runs each action in the Update of its frame.
struct Script : engine::Behaviour {
    // Pairs of frame number and action. Entries that share a frame run in list order.
    std::vector<std::pair<int, std::function<void(AudioSource&)>>> steps;
    void Update() override {
        // The match is exact, so an action runs in the one Update of its frame. The AudioSource is
        // used without a null check, so it must sit on the same object before a step falls due.
        for (auto& [frame, action] : steps)
            if (frame == engine::Time::frameCount) action(*GetComponent<AudioSource>());
    }
};

// One row of the table below: steps are handed to Script, expected is the whole record in start
// order, and what labels the failures.
struct RecordCase {
    const char* what;
    std::vector<std::pair<int, std::function<void(AudioSource&)>>> steps;
    std::vector<PlayedSound> expected;
};

// The sizes are asserted first because the loop indexes got by want's size. A failed ASSERT leaves
// only this helper, so the calling test goes on to its next case.
void ExpectSame(const std::vector<PlayedSound>& got, const std::vector<PlayedSound>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].clip, want[i].clip) << what << " #" << i;
        EXPECT_EQ(got[i].frame, want[i].frame) << what << " #" << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << what << " #" << i;
        // Compared with float tolerance, since a volume can be a product such as 0.5 * 0.5.
        EXPECT_FLOAT_EQ(got[i].volume, want[i].volume) << what << " #" << i;
        EXPECT_EQ(got[i].loop, want[i].loop) << what << " #" << i;
    }
}

// Asked anew on each call and not kept in a static, because the tests build one world after
// another and each starts with an empty record.
AudioService& Audio() { return AudioService::Current(); }

TEST(AudioRecording, EveryStartIsRecordedWithItsFrameKindAndVolume) {
    const auto E = AudioClipKind::Effect;
    const auto M = AudioClipKind::Music;
    // An expected entry reads clip, frame, kind, volume, loop. The actions take no part in
    // checking; the record is compared once the whole run is over.
    const std::vector<RecordCase> cases = {
        {"service effects on their frames",
         {{2, [](AudioSource&) { Audio().PlayEffect("buttonAll"); }},
          {5, [](AudioSource&) { Audio().PlayEffect("Gun1", 0.25f); }}},
         {{"buttonAll", 2, E, 1.f, false}, {"Gun1", 5, E, 0.25f, false}}},
        {"two effects in one frame both play",
         {{3,
           [](AudioSource&) {
               // Both starts carry frame 3 and stay in call order, so a second effect neither
               // replaces the first nor merges with it.
               Audio().PlayEffect("Win");
               Audio().PlayEffect("Lose");
           }}},
         {{"Win", 3, E, 1.f, false}, {"Lose", 3, E, 1.f, false}}},
        {"one-shots of a source, scaled and muted",
         {{1,
           [](AudioSource& s) {
               // The source's volume stays set for the later steps: frame 1 records 0.5, and frame
               // 2 records 0.5 * 0.5 = 0.25 because the argument scales it.
               s.volume = 0.5f;
               s.PlayOneShot(AudioClip::Effect("Jump"));
           }},
          {2, [](AudioSource& s) { s.PlayOneShot(AudioClip::Effect("Jump"), 0.5f); }},
          {4,
           [](AudioSource& s) {
               // Muting brings the recorded volume to 0 but does not suppress the start, so the
               // entry is still expected.
               s.mute = true;
               s.PlayOneShot(AudioClip::Effect("Shield"));
           }}},
         {{"Jump", 1, E, 0.5f, false}, {"Jump", 2, E, 0.25f, false}, {"Shield", 4, E, 0.f, false}}},
        {"service music starts once per clip",
         {{1, [](AudioSource&) { Audio().PlayMusic("Menu"); }},
          {2, [](AudioSource&) { Audio().PlayMusic("Menu"); }},
          {3, [](AudioSource&) { Audio().PlayMusic("Battle"); }}},
         {{"Menu", 1, M, 1.f, true}, {"Battle", 3, M, 1.f, true}}},
        {"muted music starts silent",
         {{1,
           [](AudioSource&) {
               // The mute is set while no music plays and must apply to the next start: the entry
               // has volume 0, not 1, and still loops.
               Audio().SetMusicMuted(true);
               Audio().PlayMusic("Menu");
           }}},
         {{"Menu", 1, M, 0.f, true}}},
        {"a looping source clip",
         {{2,
           [](AudioSource& s) {
               // The fields are set before Play because the record holds their values at the
               // start. The kind follows the clip, so a source can record Music too.
               s.clip = AudioClip::Music("Menu");
               s.loop = true;
               s.mute = true;
               s.Play();
           }}},
         {{"Menu", 2, M, 0.f, true}}},
        {"bad requests play nothing",
         {{1,
           [](AudioSource& s) {
               // Empty names, a volume above 1, a missing clip and a negative scale are each
               // dropped without an entry, so the expected list is empty.
               Audio().PlayEffect("");
               Audio().PlayEffect("Gun1", 2.f);
               Audio().PlayMusic("");
               s.Play(); // no clip set
               s.PlayOneShot(AudioClip::Effect("Gun1"), -1.f);
           }}},
         {}},
    };
    for (const auto& c : cases) {
        // A world for each case, ended with the loop body, so frame numbers and the record start
        // over and no sound leaks into the next row.
        testing_support::Scenario world;
        auto* go = engine::GameObject::Create("speaker");
        go->AddComponent<AudioSource>();
        // The steps are in place before the first Step, or an action due on frame 1 would be
        // missed.
        go->AddComponent<Script>()->steps = c.steps;
        // Six frames reach past the latest action in the table, which is on frame 5.
        world.Step(6);
        EXPECT_TRUE(Audio().recording());
        ExpectSame(Audio().Recorded(), c.expected, c.what);
    }
}

TEST(AudioRecording, BadRequestsSayWhy) {
    testing_support::Scenario world;
    // The capture spans only the two refused calls, so the messages looked for below come from
    // them.
    engine::Log::StartCapture();
    Audio().PlayEffect("Gun1", 1.5f);
    Audio().SetMusicVolume(-0.1f);
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("volume 1.5 is not from 0 to 1"));
    EXPECT_TRUE(engine::Log::CapturedContains("music volume -0.1"));
    // A refused volume is not clamped to 0: the music volume keeps its starting value of 1.
    EXPECT_FLOAT_EQ(Audio().musicVolume(), 1.f);
}

TEST(AudioRecording, ClearRecordedForgetsWhatPlayed) {
    testing_support::Scenario world;
    Audio().PlayEffect("Gun1");
    // Clearing empties the list but does not stop the recording, so Gun2 then becomes entry 0.
    Audio().ClearRecorded();
    EXPECT_TRUE(Audio().Recorded().empty());
    Audio().PlayEffect("Gun2");
    ASSERT_EQ(Audio().Recorded().size(), 1u);
    EXPECT_EQ(Audio().Recorded()[0].clip, "Gun2");
}

// A run of any length keeps a bounded record, and the newest starts are always in it, in order.
TEST(AudioRecording, ALongRunKeepsABoundedRecordOfTheNewestStarts) {
    testing_support::Scenario world;
    constexpr std::size_t kKept = engine::NullAudioDevice::kRecordKept;
    // More than three times kKept, well past the 2 * kKept limit checked in the loop, so a record
    // that never drops old entries fails.
    const std::size_t starts = 3 * kKept + 17;
    for (std::size_t n = 0; n < starts; ++n) {
        // The name repeats every 7 starts and the volume every 2, so the pair repeats only every
        // 14. Start 8 is Gun1 at 0 and start 15 is Gun1 at 1, which shows up a record shifted by a
        // few places.
        Audio().PlayEffect("Gun" + std::to_string(n % 7), static_cast<float>(n % 2));
        // Checked after each start, not just at the end: the record may grow past kKept between
        // trims, but not past twice that.
        ASSERT_LE(Audio().Recorded().size(), 2 * kKept) << "after " << n + 1 << " starts";
    }
    const auto& recorded = Audio().Recorded();
    ASSERT_GE(recorded.size(), kKept);
    // Walks back from the newest entry: back = 1 is start number starts - 1. The size check above
    // keeps the index from wrapping below zero.
    for (std::size_t back = 1; back <= kKept; ++back) {
        const std::size_t n = starts - back;
        const PlayedSound& sound = recorded[recorded.size() - back];
        ASSERT_EQ(sound.clip, "Gun" + std::to_string(n % 7)) << back << " from the end";
        ASSERT_EQ(sound.volume, static_cast<float>(n % 2)) << back << " from the end";
    }
}

TEST(AudioRecording, EachWorldHasItsOwnRecord) {
    {
        // The inner braces end this world before the next is built, so the two never overlap.
        testing_support::Scenario world;
        Audio().PlayEffect("Gun1");
    }
    testing_support::Scenario fresh;
    EXPECT_TRUE(Audio().Recorded().empty());
}

TEST(Music, LoopsUntilStoppedAndMuteOnlyChangesItsVolume) {
    testing_support::Scenario world;
    AudioService& audio = Audio();
    audio.PlayMusic("Menu");
    audio.SetMusicVolume(0.6f);
    // Two and a half lengths pass the clip's end twice and stop in the middle of a pass, where a
    // clip that did not loop would be long over.
    world.StepSeconds(AudioClip::Music("Menu").length() * 2.5f);
    ASSERT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicClip(), "Menu");

    audio.SetMusicMuted(true);
    EXPECT_TRUE(audio.musicMuted());
    EXPECT_TRUE(audio.musicPlaying());
    audio.SetMusicMuted(false);
    // Muting leaves the set volume alone, so 0.6 is back after the unmute without being set again.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.6f);
    EXPECT_EQ(audio.Recorded().size(), 1u) << "mute and volume restart nothing";

    // Stopping also empties the clip name. The same music then counts as a new start, while asking
    // for it again as it plays records nothing.
    audio.StopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.musicClip().empty());
    audio.PlayMusic("Menu");
    EXPECT_EQ(audio.Recorded().size(), 2u) << "after a stop the same music starts again";
}

} // namespace
