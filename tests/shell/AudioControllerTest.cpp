// The sound service: effects gated by the sound setting, the menu music's mute rule, the effect objects'
// lifetime in game time, the one-copy guard, and the 46 effects each playing its own clip.
#include "support/ShellFixture.h"

#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "shell/AudioController.h"

#include <optional>
#include <set>
#include <string>

namespace {

// The tests look at an effect from two sides: PlayedEffects reads what the audio service recorded,
// and EffectObjects lists the game objects that carry the sounds. The two can disagree, since an
// object may outlast its sound.
class AudioControllerTest : public shell_testing::ShellFixture {
  protected:
    // The service as the early scene holds it: the music source first, every clip named after its field, all
    // filled in before Awake (which waits for the end of the construction scope).
    AudioController* MakeServiceAsTheSceneDoes() {
        engine::World& world = engine::World::Current();
        // Inside the construction scope AddComponent does not yet run Awake. Without it, Awake
        // would run before BGmusic and the clips are set.
        world.BeginConstruction();
        engine::GameObject* go = engine::GameObject::Create("AudioController");
        auto* music = go->AddComponent<engine::AudioSource>();
        music->clip = engine::AudioClip::Music("BGmusic");
        music->loop = true;
        auto* audio = go->AddComponent<AudioController>();
        audio->BGmusic = music;
        // Fills each clip through its member pointer and names it after the field, so a recorded
        // name tells exactly which field an effect method used.
        for (const auto& effect : AudioController::Effects())
            audio->*effect.clip = engine::AudioClip::Effect(effect.clipField);
        // Awake runs here. For a second copy this means that the returned pointer already refers
        // to a destroyed component.
        world.EndConstruction();
        return audio;
    }
    static std::vector<engine::GameObject*> EffectObjects() {
        std::vector<engine::GameObject*> found;
        // Objects that are destroyed but still listed by the world are skipped, and rfind with
        // position 0 tests for a prefix without searching the rest of the name.
        for (const auto& go : engine::World::Current().objects())
            if (go->alive() && go->name().rfind("Audio: ", 0) == 0) found.push_back(go.get());
        return found;
    }
    static std::vector<std::string> PlayedEffects() {
        std::vector<std::string> clips;
        // The music is recorded too, so it is filtered out; otherwise starting the service would
        // count as an effect.
        for (const auto& sound : engine::AudioService::Current().Recorded())
            if (sound.kind == engine::AudioClipKind::Effect) clips.push_back(sound.clip);
        return clips;
    }
};

TEST_F(AudioControllerTest, EveryEffectMethodPlaysItsOwnClip) {
    // clang-format off
    const std::pair<const char*, const char*> mapping[] = {
        {"SoundAtkBall1", "ballAtk1"}, {"SoundAtkBall2", "ballAtk2"}, {"SoundLazePet", "LazePet"},
        {"SoundError", "Error"}, {"SoundErrorGun", "GunError"}, {"SoundScythe", "ScytheAtk"},
        {"SoundNoneAtk", "NoneAtk"}, {"SoundNoneSkill1", "NoneSkill1"}, {"SoundNunAtk", "NunAtk"},
        {"SoundSwordAtk", "SwordAtk"}, {"SoundSwordSkill2", "SwordSkill2"}, {"SoundSwordSkill3", "SwordSkill3"},
        {"SoundXoayAtk", "XoayAtk"}, {"SoundXoayRange", "XoayRange"}, {"SoundCloudAtk", "CloudAtk"},
        {"SoundCloudSkill3", "CloudSkill3"}, {"SoundGun1", "Gun1"}, {"SoundGun2", "Gun2"}, {"SoundGun3", "Gun3"},
        {"SoundGun4", "Gun4"}, {"SoundGun5", "Gun5"}, {"SoundGun6", "Gun6"}, {"SoundGun6Special", "Gun6Special"},
        {"SoundEnemyDie", "EnemyDie"}, {"SoundWin", "Win"}, {"SoundLose", "Lose"}, {"SoundLevelUp", "lvUP"},
        {"SoundCoin", "CoinDrop"}, {"SoundGem", "GemDrop"}, {"SoundJump", "Jump"}, {"SoundItemDef", "IncreaseDef"},
        {"SoundShield", "Shield"}, {"SoundItemAttack", "IncreaseAttack"}, {"SoundButtonAll", "buttonAll"},
        {"SoundPaladinAtk", "PaladinAtk"}, {"SoundPaladinSkill1", "PaladinSkill1"},
        {"SoundPaladinSkill2", "PaladinSkill2"}, {"SoundHammerSkill3", "hammerSkill3"},
        {"SoundHammerFire", "hammerFire"}, {"SoundGunMusic1", "GunMusic1"}, {"SoundGunMusic2", "GunMusic2"},
        {"SoundPaladin5", "PaladinAtk5"}, {"SoundDoubleKill", "double_Kill"}, {"SoundTripleKill", "triple_Kill"},
        {"SoundUltraKill", "ultra_Kill"}, {"SoundPentaKill", "penta_Kill"},
    };
    // clang-format on
    ASSERT_EQ(std::size(mapping), 46u);
    // With 46 rows, 46 effects and, at the end, 46 different clips, no effect can be missing from
    // the table and no two can share a clip. A new effect needs a row here and new counts.
    ASSERT_EQ(AudioController::Effects().size(), 46u);
    AudioController* audio = MakeServiceAsTheSceneDoes();
    std::set<std::string> clips;
    for (const auto& [method, clip] : mapping) {
        SCOPED_TRACE(method);
        const AudioController::Effect* effect = nullptr;
        // Found by name and not by position, so the order of Effects() does not matter. The
        // std::string makes this a comparison of text and not of pointers.
        for (const auto& e : AudioController::Effects())
            if (std::string(e.method) == method) effect = &e;
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(std::string(effect->clipField), clip);
        // Cleared for each method, so that playing a second clip by mistake makes the list differ
        // from the single expected name.
        engine::AudioService::Current().ClearRecorded();
        (audio->*effect->play)();
        EXPECT_EQ(PlayedEffects(), std::vector<std::string>{clip});
        clips.insert(clip);
    }
    EXPECT_EQ(clips.size(), 46u);
}

TEST_F(AudioControllerTest, EffectsPlayOnlyWhileSoundIsOn) {
    AudioController* audio = MakeServiceAsTheSceneDoes();
    // Only the value 1 counts as on. The rows with 2 and -1 would fail if the setting were merely
    // tested for being nonzero.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [keySound, plays] : cases) {
        SCOPED_TRACE(keySound);
        GameManager::key_sound = keySound;
        engine::AudioService::Current().ClearRecorded();
        // Counted anew in each row because no frame runs in between and earlier effect objects are
        // still there: after the first row one exists, and the row with 0 has to leave it at one.
        const size_t before = EffectObjects().size();
        audio->SoundGun1();
        EXPECT_EQ(PlayedEffects().size(), plays ? 1u : 0u);
        EXPECT_EQ(EffectObjects().size(), before + (plays ? 1u : 0u));
        EXPECT_TRUE(audio->BGmusic->isPlaying());
    }
}

// The setting and the play flag go in together with the mute state before the frame, because some
// combinations keep that state instead of setting it.
struct MuteCase {
    int keyMusic;
    bool inPlay;
    bool mutedBefore;
    bool mutedAfter;
};

TEST_F(AudioControllerTest, TheMenuMusicFollowsTheMuteRuleWithinAFrame) {
    // A setting of 0 or a running play scene mutes. A setting of 1 outside play unmutes. A setting
    // of 2 outside play changes nothing, which takes two rows to show: one that starts muted and
    // one that does not.
    const MuteCase cases[] = {
        {0, false, false, true},  {0, true, false, true},  {1, true, false, true},
        {2, true, false, true},   {1, false, true, false}, {2, false, true, true}, // unchanged
        {2, false, false, false},                                                  // unchanged
    };
    AudioController* audio = MakeServiceAsTheSceneDoes();
    for (const MuteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keyMusic << " " << c.inPlay << " " << c.mutedBefore);
        audio->BGmusic->mute = c.mutedBefore;
        GameManager::key_music = c.keyMusic;
        GameManager::isMSGamePlay = c.inPlay;
        Step();
        EXPECT_EQ(audio->BGmusic->mute, c.mutedAfter);
        // Muting must not stop the source, or unmuting would find no music running.
        EXPECT_TRUE(audio->BGmusic->isPlaying());
    }
}

TEST_F(AudioControllerTest, MusicStartsMutedWhenMusicIsOffAndPlaysForTheLifeOfTheApp) {
    // Set before the service is built and checked without a frame in between, so the mute has to
    // be applied while the service starts and not first by the per-frame rule.
    GameManager::key_music = 0;
    AudioController* audio = MakeServiceAsTheSceneDoes();
    EXPECT_TRUE(audio->BGmusic->isPlaying());
    EXPECT_TRUE(audio->BGmusic->mute);
    // Music off, then a play scene, then music on in the pause dialog: still muted until the flag clears.
    GameManager::isMSGamePlay = true;
    GameManager::key_music = 1;
    Step();
    EXPECT_TRUE(audio->BGmusic->mute);
    GameManager::isMSGamePlay = false;
    Step();
    EXPECT_FALSE(audio->BGmusic->mute);
}

TEST_F(AudioControllerTest, EffectObjectsStayUntilTheirClipHasPassedInGameTime) {
    AudioController* audio = MakeServiceAsTheSceneDoes();
    audio->SoundWin();
    audio->SoundLose();
    const auto objects = EffectObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->name(), "Audio: Win");
    EXPECT_EQ(objects[1]->name(), "Audio: Lose");
    // Both objects have to be gone at the end, so the longer of the two clips sets the number of
    // frames.
    const float longest = std::max(audio->Win.length(), audio->Lose.length());
    // Paused: the sound ends on time but its object waits for game time to run again.
    engine::Time::timeScale = 0.f;
    // At 60 frames a second this runs half a second past the longer clip. With a time scale of 0
    // none of it counts as game time.
    Step(static_cast<int>(longest * 60.f) + 30);
    EXPECT_EQ(EffectObjects().size(), 2u);
    engine::Time::timeScale = 1.f;
    // The pause used up nothing of the objects' time, so the full length has to pass again. The
    // two extra frames cover the fraction lost in the cast and the frame in which the objects are
    // removed.
    Step(static_cast<int>(longest * 60.f) + 2);
    EXPECT_TRUE(EffectObjects().empty());
}

TEST_F(AudioControllerTest, EffectObjectsLastTwiceTheClipInSlowMotion) {
    AudioController* audio = MakeServiceAsTheSceneDoes();
    engine::Time::timeScale = 0.5f;
    audio->SoundCoin();
    const int clipFrames = static_cast<int>(audio->CoinDrop.length() * 60.f);
    // At half speed a clip of 60 frames has used 32.5 frames of game time after these 65, so its
    // object must still exist. The second batch brings that to 65, past the 60 it needs.
    Step(clipFrames + 5);
    EXPECT_EQ(EffectObjects().size(), 1u);
    Step(clipFrames + 5);
    EXPECT_TRUE(EffectObjects().empty());
}

TEST_F(AudioControllerTest, ASceneChangeCutsPlayingEffectsOffAndTheServiceLivesOn) {
    AudioController* audio = MakeServiceAsTheSceneDoes();
    engine::SceneManager::RegisterScene("Next", [] {});
    audio->SoundGun6Special();
    // Effect objects belong to the scene and go with it, while the service is carried over. The
    // 120 frames afterwards would reveal a service that is removed with some delay.
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_TRUE(EffectObjects().empty());
    EXPECT_EQ(AudioController::Instance(), audio);
    Step(120);
    EXPECT_EQ(AudioController::Instance(), audio);
}

TEST_F(AudioControllerTest, ASecondCopyDestroysItselfAndLeavesTheMusicAlone) {
    AudioController* first = MakeServiceAsTheSceneDoes();
    // Turned off between the two copies. If the second one applied the setting to the first one's
    // music, the mute check below would catch it. No frame may run before that check, because the
    // first copy's own rule would then mute the music properly.
    GameManager::key_music = 0;
    AudioController* copy = MakeServiceAsTheSceneDoes();
    EXPECT_FALSE(copy->alive());
    EXPECT_EQ(AudioController::Instance(), first);
    EXPECT_FALSE(first->BGmusic->mute);
    EXPECT_TRUE(first->BGmusic->isPlaying());
    const auto started = engine::AudioService::Current().Recorded();
    int musicStarts = 0;
    for (const auto& sound : started)
        musicStarts += sound.kind == engine::AudioClipKind::Music ? 1 : 0;
    // Counts the starts of both copies together, so the second must stop before it plays its own
    // source.
    EXPECT_EQ(musicStarts, 1);
}

} // namespace
