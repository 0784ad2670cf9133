// Placeholder clips: one distinct, repeatable sound per name, as long as the clip says.
#include "platform/audio/ClipSynth.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::ClipSynth;

// Samples per second for each render here: a clip of 0.5 s gives 11025 samples.
constexpr int kRate = 22050;

// The names must be distinct, since the tests compare the size of a set with the size of this
// list. Gun1, Gun2 and Gun3 differ by one character on purpose of the check on close names.
const std::vector<std::string> kEffectNames = {"NoneAtk", "SwordAtk", "Gun1", "Gun2",   "Gun3", "buttonAll",
                                               "Win",     "Lose",     "Jump", "Shield", "lvUP", "CoinDrop"};

TEST(ClipSynth, TheSameNameGivesTheSameSamples) {
    // Each side is a separate call and the floats must match exactly, with no tolerance.
    for (const AudioClip& clip : {AudioClip::Effect("Gun4"), AudioClip::Music("MenuMusic")}) {
        EXPECT_EQ(ClipSynth::Render(clip, kRate), ClipSynth::Render(clip, kRate)) << clip.name();
        EXPECT_EQ(AudioClip::Effect(clip.name()).length(), AudioClip::Effect(clip.name()).length());
    }
}

TEST(ClipSynth, EveryNameSoundsDifferent) {
    // Holds whole sample vectors, so two names with identical sound fall together and the size
    // drops below the 12 names.
    std::set<std::vector<float>> sounds;
    for (const auto& name : kEffectNames)
        sounds.insert(ClipSynth::Render(AudioClip::Effect(name), kRate));
    EXPECT_EQ(sounds.size(), kEffectNames.size());
    // Names one letter apart still differ in length or shape, not by chance alone.
    std::set<float> lengths;
    for (const auto& name : kEffectNames)
        lengths.insert(AudioClip::Effect(name).length());
    // Lengths may coincide, but more than half must differ: at least 7 of the 12.
    EXPECT_GT(lengths.size(), kEffectNames.size() / 2);
    EXPECT_NE(ClipSynth::Render(AudioClip::Music("Menu"), kRate), ClipSynth::Render(AudioClip::Music("Battle"), kRate));
}

TEST(ClipSynth, SamplesFitTheClipLengthAndRange) {
    for (const auto& name : kEffectNames) {
        const AudioClip clip = AudioClip::Effect(name);
        EXPECT_GE(clip.length(), 0.12f) << name;
        EXPECT_LE(clip.length(), 0.5f) << name;
        const auto s = ClipSynth::Render(clip, kRate);
        // The count is rounded to the nearest sample, not cut off: 0.12 s gives 2646.
        EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(clip.length() * kRate))) << name;
        float peak = 0.f;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << name << " is silent";
        EXPECT_LE(peak, 1.f) << name;
        // A first or last sample away from zero would be a jump from or to silence, heard as a
        // click.
        EXPECT_NEAR(s.front(), 0.f, 1e-3f) << name << " starts with a click";
        EXPECT_NEAR(s.back(), 0.f, 1e-3f) << name << " ends with a click";
    }
}

TEST(ClipSynth, MusicIsALongerSeamlessLoop) {
    const AudioClip music = AudioClip::Music("MenuMusic");
    EXPECT_EQ(music.kind(), engine::AudioClipKind::Music);
    EXPECT_GE(music.length(), 4.f);
    const auto s = ClipSynth::Render(music, kRate);
    // Stops the test here, because front() and back() of an empty vector are undefined.
    ASSERT_FALSE(s.empty());
    // The loop point joins silence to silence.
    EXPECT_NEAR(s.front(), 0.f, 1e-2f);
    EXPECT_NEAR(s.back(), 0.f, 1e-2f);
    // ASSERT ends at the first bad sample; 4 s is already 88200 of them, each of which could
    // report a failure.
    for (float v : s)
        ASSERT_LE(std::fabs(v), 1.f);
}

TEST(ClipSynth, AnEmptyNameIsNoClip) {
    // An empty name can still be made into a clip. It is marked invalid and renders to no samples
    // instead of throwing.
    EXPECT_FALSE(AudioClip::Effect("").valid());
    EXPECT_TRUE(ClipSynth::Render(AudioClip::Effect(""), kRate).empty());
}

} // namespace
