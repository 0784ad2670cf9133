// The table's sounds are the sound service's effects, played by their method names.
#include "hero/HeroCombat.h"
#include "hero/WeaponHitTable.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares the whole name with its case, so a name that differs in one capital is not an effect.
bool IsEffect(std::string_view method) {
    for (const auto& effect : AudioController::Effects())
        if (method == effect.method) return true;
    return false;
}

TEST(WeaponHitTableSounds, EverySoundOfTheTableIsAnEffectOfTheSoundService) {
    // Counted so that the test can't pass by finding no sound rows at all.
    int sounds = 0;
    for (const WeaponHitRow& row : WeaponHitTable::Rows())
        for (const WeaponHitAction& action : row.actions)
            if (action.kind == WeaponHitAction::Kind::Sound) {
                ++sounds;
                EXPECT_TRUE(IsEffect(action.sound)) << row.event << " " << row.id << ": " << action.sound;
            }
    EXPECT_GT(sounds, 0);
}

class HeroCombatSound : public ::testing::Test {
  protected:
    void SetUp() override {
        GameManager::ResetToDefaults();
        auto* audio = engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
        // Each clip member is filled, through its member pointer, with a clip named after its own
        // field. A recorded clip name therefore tells which effect was played.
        for (const auto& effect : AudioController::Effects())
            audio->*effect.clip = engine::AudioClip::Effect(effect.clipField);
    }
    // The names of the clips played so far, in the order they were recorded.
    static std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const auto& sound : engine::AudioService::Current().Recorded())
            clips.push_back(sound.clip);
        return clips;
    }
    testing_support::Scenario world;
};

TEST_F(HeroCombatSound, PlaysTheEffectNamedByItsMethod) {
    // Method and clip names need not match: "SoundPaladin5" has to play the clip "PaladinAtk5".
    HeroCombat::PlaySound("SoundNunAtk");
    HeroCombat::PlaySound("SoundPaladin5");
    EXPECT_EQ(Played(), (std::vector<std::string>{"NunAtk", "PaladinAtk5"}));
}

TEST_F(HeroCombatSound, AnUnknownNameIsLoggedAndPlaysNothing) {
    engine::Log::StartCapture();
    // Differs from the real "SoundNunAtk" only in the case of one letter, so this also shows that
    // the lookup respects case.
    HeroCombat::PlaySound("SoundNunatk");
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("SoundNunatk"));
    EXPECT_TRUE(Played().empty());
}

} // namespace
