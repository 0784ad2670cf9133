// The play-scene driver on the real "GamePlay" scene: how a run is set up by mode (title, scenery, first spawn
// timer, what is hidden), the reset of the run state, the pet, the zodiac button, the per-frame wave text and
// win test, the kills it hears, and the enemies it takes into the run.
#include "support/PlayDriverFixture.h"

#include "enemies/EnemyController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/Localization.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using play_testing::PlayDriverFixture;
using G = GameManager;

std::string Text(const engine::WeakRef<engine::TextMesh>& t) { return t ? t->text() : "<none>"; }

// The picture of the one thing the driver made under an anchor: the sprite of its first part ("Sky" or "Ground").
std::string Made(const engine::WeakRef<engine::GameObject>& anchor) {
    // Every failure comes back as a bracketed text no sprite uses in these tests: a dead anchor
    // gives "<-1 made>", an empty one "<0 made>", and two pieces of scenery "<2 made>". The
    // defense test relies on "<0 made>" to show that nothing was built yet.
    const int made = anchor ? anchor->transform().childCount() : -1;
    if (made != 1) return "<" + std::to_string(made) + " made>";
    engine::Transform* scenery = anchor->transform().GetChild(0);
    if (scenery->childCount() == 0) return "<empty>";
    const auto* sprite = scenery->GetChild(0)->gameObject().GetComponent<engine::Sprite>();
    return sprite ? sprite->spriteName() : "<no sprite>";
}

// Each row starts a fresh scene and reads what the driver set up, then steps across the first
// spawn. Campaign titles count from one, so stage 85 reads "Stage 86". Lone bosses start at stage
// 160, so 175 is 175 - 159 = "Boss 16".
TEST(PlayDriver, TheRunIsSetUpByItsMode) {
    struct Case {
        const char* name;
        int stage, tutorial;
        bool defense, arena;
        const char* title;
        const char* background;
        const char* ground;
        const char* timer;
        bool controls, pause, maxWave;
        const char* maxWaveText;
    };
    for (const Case& c : {
             Case{"first stage", 0, 5, false, false, "Stage 1", "bg_0", "platform_0", "InstanceEnemy", true, true, true,
                  "3"},
             Case{"tutorial stage", 0, 0, false, false, "Stage 1", "bg_0", "platform_0", "", false, false, true, "3"},
             Case{"planet 8 reuses scenery 1", 85, 5, false, false, "Stage 86", "bg_1", "platform_1", "InstanceEnemy",
                  true, true, true, "10"},
             Case{"planet 13", 135, 5, false, false, "Stage 136", "bg_6", "platform_6", "InstanceEnemy", true, true,
                  true, "11"},
             Case{"planet 14", 145, 5, false, false, "Stage 146", "bg_7", "platform_7", "InstanceEnemy", true, true,
                  true, "11"},
             Case{"first boss alone", 160, 5, false, false, "Boss 1", "bg_0", "platform_0", "InstanceBossSoLo", true,
                  true, false, ""},
             Case{"last boss alone", 175, 5, false, false, "Boss 16", "bg_7", "platform_7", "InstanceBossSoLo", true,
                  true, false, ""},
         }) {
        SCOPED_TRACE(c.name);
        // The globals have to be set inside this lambda: the driver picks title, scenery and timer
        // while the fixture is being built, so a value set afterwards would come too late for
        // them.
        PlayDriverFixture stage([&] {
            G::stage = c.stage;
            G::Tutorial = c.tutorial;
        });
        UIGamePlayController& d = stage.driver();
        EXPECT_EQ(Text(d.textMeshStage), c.title);
        EXPECT_EQ(Made(d.pointInstanceBG), c.background);
        EXPECT_EQ(Made(d.pointInstancePlatform), c.ground);
        // Comparing all three timers with the expected name also proves that the other two are not
        // armed. The tutorial row has an empty name, which matches none of them, so there all
        // three must be idle.
        for (const char* timer : {"InstanceEnemy", "InstanceBossSoLo", "InstanceEnemyEndless"})
            EXPECT_EQ(d.IsInvoking(timer), std::string(timer) == c.timer) << timer;
        EXPECT_EQ(PlayDriverFixture::Shown(d.systemJoytick), c.controls);
        EXPECT_EQ(PlayDriverFixture::Shown(d.btnPause), c.pause);
        EXPECT_EQ(d.textMeshMaxWave->gameObject()->activeSelf(), c.maxWave);
        if (c.maxWave) {
            EXPECT_EQ(Text(d.textMeshMaxWave), c.maxWaveText);
        }
        // Campaign and lone-boss runs get an object pool, unlike the arena, whose test expects
        // none.
        EXPECT_NE(d.pool, nullptr);
        EXPECT_TRUE(G::isMSGamePlay);

        // The first spawn comes 2 s after the start.
        stage.StepSeconds(1.9f);
        // At 1.9 s the timer must still be pending. The next 0.2 s brings the clock to 2.1 s, just
        // past the spawn.
        if (*c.timer) {
            EXPECT_TRUE(d.IsInvoking(c.timer));
        }
        stage.StepSeconds(0.2f);
        // The first spawn has come; the campaign's and "Black Hole"'s timers go on pacing.
        EXPECT_FALSE(d.IsInvoking("InstanceBossSoLo"));
        // The list must be empty exactly when no timer was expected: the tutorial row has no enemy
        // at 2.1 s, the others have at least one.
        EXPECT_EQ(G::AllEnemy.empty(), !*c.timer) << c.timer;
        // Only campaign stages have waves to count.
        EXPECT_EQ(Text(d.textMeshWave), c.stage < 160 ? "Wave 1" : "");
    }
}

TEST(PlayDriver, BlackHolePicksAnySceneryAndArmsItsBatches) {
    // Stage 176 comes right after the last lone boss, 175, and is the endless mode with its own
    // timer.
    PlayDriverFixture stage([] { G::stage = 176; });
    UIGamePlayController& d = stage.driver();
    EXPECT_EQ(Text(d.textMeshStage), "Black Hole");
    // The index of the scenery is not fixed here, so the test takes it from the background and
    // asks the ground for the same one: "bg_4" must come with "platform_4". The rfind at position
    // 0 is a starts-with test, and substr(3) drops "bg_".
    const std::string made = Made(d.pointInstanceBG);
    ASSERT_EQ(made.rfind("bg_", 0), 0u) << made;
    EXPECT_EQ(Made(d.pointInstancePlatform), "platform_" + made.substr(3));
    EXPECT_TRUE(d.IsInvoking("InstanceEnemyEndless"));
    EXPECT_FALSE(d.textMeshMaxWave->gameObject()->activeSelf());
    // This works out to 2162 experience a kill.
    EXPECT_EQ(d.ExpS, 12 * 176 + 50);
    stage.StepSeconds(3.f);
    EXPECT_EQ(Text(d.textMeshWave), "") << "no wave table to read";
}

// Stage 12 is set on purpose: the arena flag must win over it, so no campaign title, timer or wave
// text may appear.
TEST(PlayDriver, TheArenaGetsOnlyItsSceneryAndNoPool) {
    PlayDriverFixture stage([] {
        G::isArena = true;
        G::stage = 12;
    });
    UIGamePlayController& d = stage.driver();
    EXPECT_EQ(d.pool, nullptr);
    const std::string made = Made(d.pointInstanceBG);
    ASSERT_EQ(made.rfind("arena_bg_", 0), 0u) << made;
    // The prefix "arena_bg_" is nine characters long, so substr(9) leaves the bare index to
    // compare with the ground's.
    EXPECT_EQ(Made(d.pointInstancePlatform), "arena_platform_" + made.substr(9)) << "one index for both";
    EXPECT_EQ(Text(d.textMeshStage), "");
    for (const char* timer : {"InstanceEnemy", "InstanceBossSoLo", "InstanceEnemyEndless"})
        EXPECT_FALSE(d.IsInvoking(timer));
    stage.StepSeconds(1.f);
    EXPECT_EQ(Text(d.textMeshWave), "");
    EXPECT_TRUE(G::AllEnemy.empty());
}

// The driver is looked at before the intro panel is tapped. Diamonds and wave counters are ready
// by then, while the controls are hidden and scenery and title have not been made.
TEST(PlayDriver, DefenseWaitsForItsIntroPanelWithTheStagesDiamonds) {
    struct Case {
        int stage, diamonds, wave;
    };
    // Stage 0 starts at wave -1 and stage 1 at 9. Stages 8 and 12 expect the same numbers, so the
    // diamonds and the wave no longer change between them.
    for (const Case c : {Case{0, 0, -1}, Case{1, 35, 9}, Case{8, 16000, 9999}, Case{12, 16000, 9999}}) {
        SCOPED_TRACE(c.stage);
        PlayDriverFixture stage([&] {
            G::isDefense = true;
            G::stageDefense = c.stage;
        });
        UIGamePlayController& d = stage.driver();
        EXPECT_EQ(G::totalDiamond, c.diamonds);
        EXPECT_EQ(d.countWave, c.wave);
        EXPECT_EQ(d.countEnemyofTurn, 10);
        EXPECT_FALSE(PlayDriverFixture::Shown(d.systemJoytick));
        EXPECT_EQ(Made(d.pointInstanceBG), "<0 made>") << "the scenery comes with the first tap";
        EXPECT_EQ(d.ExpS, 0) << "no experience set up in defense";
        EXPECT_EQ(Text(d.textMeshStage), "");
    }
}

TEST(PlayDriver, TheTitlesTakeTheirWordFromThePlayersLanguage) {
    struct Case {
        const char* language;
        int stage;
        bool defense;
        const char* title;
        const char* wave;
    };
    for (const Case& c : {
             Case{"Russian", 12, false, "Уровень 13", "Волна 1"},
             Case{"Russian", 170, false, "Босс 11", ""},
             Case{"Russian", 176, false, "Чёрная дыра", ""},
             Case{"Russian", 0, true, "Защита башни", "Волна 1"},
             Case{"Japanese", 12, false, "ステージ 13", "ウェーブ 1"},
             Case{"Japanese", 165, false, "ボス 6", ""},
             Case{"Japanese", 176, false, "ブラックホール", ""},
             Case{"Japanese", 0, true, "タワーディフェンス", "ウェーブ 1"},
         }) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.stage));
        PlayDriverFixture stage([&] {
            // The language must be in place before the driver starts, since the campaign titles
            // are written then. The ASSERT leaves this lambda alone when it fails, not the whole
            // test.
            ASSERT_TRUE(engine::Localization::SetLanguage(c.language));
            G::isDefense = c.defense;
            // Both stage numbers get the row's value; the defense flag decides which one counts.
            G::stage = c.stage;
            G::stageDefense = c.stage;
        });
        UIGamePlayController& d = stage.driver();
        // In defense the title stays empty until the intro panel is dismissed, so the tap is made
        // by hand here. The campaign rows have theirs from the start.
        if (c.defense) d.OnclickTutDefense();
        // The wave text is written by the per-frame update, so some frames must pass before it can
        // be read. Lone bosses and "Black Hole" have no waves and keep it empty.
        stage.StepSeconds(1.f);
        EXPECT_EQ(Text(d.textMeshStage), c.title);
        EXPECT_EQ(Text(d.textMeshWave), c.wave);
    }
    // The language is global and the last row leaves it on Japanese; the other tests compare
    // English titles.
    engine::Localization::SetLanguage("English");
}

TEST(PlayDriver, TheTutorialStageStartsItsWavesFromTheFirstSkill) {
    PlayDriverFixture stage([] { G::Tutorial = 0; });
    UIGamePlayController& d = stage.driver();
    // Three seconds is well past the 2 s at which an ordinary stage spawns, so the controls are
    // seen to stay hidden however long the player waits.
    stage.StepSeconds(3.f);
    EXPECT_FALSE(PlayDriverFixture::Shown(d.systemJoytick));
    // The call brings back the joystick but not the pause button, which stays hidden in the
    // tutorial stage.
    d.StartInstanceStage1();
    EXPECT_TRUE(PlayDriverFixture::Shown(d.systemJoytick));
    EXPECT_FALSE(PlayDriverFixture::Shown(d.btnPause));
}

TEST(PlayDriver, EveryRunStartsFromACleanRunState) {
    // The lambda dirties the globals as an earlier run could have left them, and the expectations
    // below read what the driver's start made of them. State that must not carry over from one run
    // to the next belongs in both places.
    PlayDriverFixture stage([] {
        engine::Time::timeScale = 0.3f;
        G::AllEnemy.emplace_back(engine::GameObject::Create("Leftover"));
        G::AllColumn.emplace_back(engine::GameObject::Create("LeftoverColumn"));
        G::coinDrop = G::gemDrop = G::medalDrop = 5;
        G::isBlock = G::isStop = G::isDmg = G::isCrazy = G::isLion = G::isCR = G::isZodiac = true;
        G::numberDmgCombo = 3;
        G::BonusGift = 0;
    });
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_TRUE(G::AllEnemy.empty());
    EXPECT_TRUE(G::AllColumn.empty());
    EXPECT_EQ(G::coinDrop + G::gemDrop + G::medalDrop, 0);
    for (const bool flag : {G::isBlock, G::isStop, G::isDmg, G::isCrazy, G::isLion, G::isCR, G::isZodiac})
        EXPECT_FALSE(flag);
    EXPECT_EQ(G::numberDmgCombo, 0);
    // This one is refilled to 3 rather than cleared, which is why it was set to 0 above.
    EXPECT_EQ(G::BonusGift, 3);
}

TEST(PlayDriver, TheEquippedPetComesAlongAtTheHerosSide) {
    struct Case {
        int pet;
        bool comes;
        int exp;
    };
    // Pets 0 and 3 exist, -1 means none is equipped, and 7 has no pet behind it: nothing comes
    // along and a message is logged. Stage 0 gives 10 experience a kill, and pet 0 makes it 10 +
    // 10 / 5 = 12.
    for (const Case c : {Case{-1, false, 10}, Case{0, true, 12}, Case{3, true, 10}, Case{7, false, 10}}) {
        SCOPED_TRACE(c.pet);
        // The capture must surround the fixture, because the message about an unknown pet is
        // logged while the driver starts.
        engine::Log::StartCapture();
        PlayDriverFixture stage([&] { G::idPet = c.pet; });
        engine::Log::StopCapture();
        int pets = 0;
        // The pet is found by its one-letter object name together with a "pet_" sprite; a picture
        // of a pet on an object with a longer name is not counted.
        for (const auto& go : engine::World::Current().objects())
            if (go->alive() && go->name().size() == 1 && go->GetComponent<engine::Sprite>() &&
                go->GetComponent<engine::Sprite>()->spriteName().rfind("pet_", 0) == 0) {
                ++pets;
                EXPECT_EQ(go->GetComponent<engine::Sprite>()->spriteName(), "pet_" + std::to_string(c.pet));
                EXPECT_NEAR(go->transform().position().x, stage.hero().transform().position().x, 0.1f);
                EXPECT_FLOAT_EQ(go->transform().position().y, UIGamePlayController::kPetY);
            }
        EXPECT_EQ(pets, c.comes ? 1 : 0);
        EXPECT_EQ(stage.driver().ExpS, c.exp) << "pet 0 adds a fifth to the experience of a kill";
        EXPECT_EQ(engine::Log::CapturedContains("no pet 7"), c.pet == 7);
    }
}

TEST(PlayDriver, TheZodiacButtonShowsTheSignAndArmsWhenTheGaugeIsFull) {
    struct Case {
        int sign, gauge;
        bool shown, armed;
        float clipY;
        const char* sprite;
    };
    // The gauge is full at 50. The clip height is gauge / 50 - 1, so 20 gives 0.4 - 1 = -0.6 and
    // 50 gives 0. A gauge of 70 is cut to 50 first and shows 0 too. Signs -1 and 9 have no
    // picture, so the button stays hidden while its clip is still set.
    for (const Case c : {Case{-1, 20, false, false, -0.6f, ""}, Case{2, 20, true, false, -0.6f, "gemini"},
                         Case{0, 50, true, true, 0.f, "leo"}, Case{3, 70, true, true, 0.f, "cancer"},
                         Case{9, 20, false, false, -0.6f, ""}}) {
        SCOPED_TRACE(c.sign);
        PlayDriverFixture stage([&] {
            G::idZodiac = c.sign;
            G::ExpSpecial = c.gauge;
        });
        UIGamePlayController& d = stage.driver();
        EXPECT_EQ(d.BtnSpecial->activeSelf(), c.shown);
        // The button can be visible and yet take no taps: the hit box and the particles switch on
        // with the full gauge, not with the sign.
        EXPECT_EQ(d.BtnSpecial->GetComponent<engine::UiHitBox>()->enabled(), c.armed);
        EXPECT_NEAR(d.clipSpecial->clipRect().y, c.clipY, 1e-6f);
        if (c.shown) {
            EXPECT_EQ(d.spriteZodiac->spriteName(), c.sprite);
        }
        EXPECT_EQ(d.particleButtonZodiac->gameObject()->activeSelf(), c.armed);
        EXPECT_EQ(G::ExpSpecial, std::min(c.gauge, 50));
        // Sign 9 is treated as no sign for the button, but must not be overwritten in the global.
        EXPECT_EQ(G::idZodiac, c.sign) << "the save's value is left as it was";
    }
}

TEST(PlayDriver, AStageFromADamagedSaveIsPlayedAsTheNearestOne) {
    struct Case {
        int stage;
        const char* title;
    };
    // Numbers below the range fall to stage 0 and numbers above it to 176, the last one. Each
    // correction logs the number it was given, which is why the log is captured around the
    // fixture.
    for (const Case c : {Case{-3, "Stage 1"}, Case{999, "Black Hole"}}) {
        SCOPED_TRACE(c.stage);
        engine::Log::StartCapture();
        PlayDriverFixture stage([&] { G::stage = c.stage; });
        engine::Log::StopCapture();
        EXPECT_EQ(Text(stage.driver().textMeshStage), c.title);
        EXPECT_TRUE(engine::Log::CapturedContains("no stage " + std::to_string(c.stage)));
    }
}

TEST(PlayDriver, TheMusicFollowsTheMusicSettingEveryFrame) {
    PlayDriverFixture stage;
    engine::AudioSource* music = stage.driver().AudioGamePlay.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute);
    // Changing the setting calls nothing on the driver; its next frame has to notice, hence one
    // Step after each change.
    G::key_music = 0;
    stage.Step();
    EXPECT_TRUE(music->mute);
    G::key_music = 1;
    stage.Step();
    EXPECT_FALSE(music->mute);
}

TEST(PlayDriver, EveryListedEnemyCountsUntilItLeavesTheList) {
    PlayDriverFixture stage;
    UIGamePlayController& d = stage.driver();
    // The spawn timer would add enemies of its own during the 2 s fade below and spoil the counts.
    d.CancelInvoke();
    // The argument is the number of enemies that may remain: the answer is true when the list
    // holds that many or fewer. An empty list passes for 0; three enemies fail for 2 and pass for
    // 3.
    EXPECT_TRUE(d.checkListEnemyDie(0));
    auto spawn = [&](float x) { return d.PrepareEnemy(engine::Instantiate("Enemy/0", {x, -2.05f, 0.f})); };
    EnemyController* a = spawn(4.f);
    EnemyController* b = spawn(6.f);
    spawn(8.f);
    EXPECT_FALSE(d.checkListEnemyDie(2));
    EXPECT_TRUE(d.checkListEnemyDie(3));
    a->Die();
    EXPECT_FALSE(d.checkListEnemyDie(2)) << "a dying enemy counts while it fades";
    // The count drops from three to two at once, with no frame in between, so destroyed objects
    // must be skipped by the count itself.
    engine::Destroy(b->gameObject());
    EXPECT_TRUE(d.checkListEnemyDie(2)) << "a destroyed one no longer";
    EXPECT_FALSE(d.checkListEnemyDie(1));
    const float killedAt = engine::Time::time;
    // The time was taken with no frame run since Die(), so the difference is the length of the
    // fade. The frame limit ends the wait if the enemy never leaves the list, and the ASSERT then
    // reports it.
    ASSERT_TRUE(stage.world.StepUntil([&] { return d.checkListEnemyDie(1); }, 60 * 3));
    EXPECT_NEAR(engine::Time::time - killedAt, 2.15f, 0.03f) << "its fade ends and takes it off the list";
    EXPECT_FALSE(d.checkListEnemyDie(0));
}

TEST(PlayDriver, ACampaignStageIsWonOnceItsWavesAreOutAndTheLastEnemyHasFaded) {
    PlayDriverFixture stage;
    UIGamePlayController& d = stage.driver();
    EnemyController* last = d.PrepareEnemy(engine::Instantiate("Enemy/0", {8.f, -2.05f, 0.f}));
    // Stage 0 has three waves, so this tells the driver that they are all out. The spawn timer is
    // still armed and falls due at 2 s, inside the fade; an enemy added then would put off the win
    // expected at about 2.15 s.
    d.countWave = 3;
    stage.Step();
    EXPECT_FALSE(d.checkWin) << "an enemy still lives";
    EXPECT_EQ(Text(d.textMeshWave), "Wave 3");
    last->Die();
    stage.Step();
    EXPECT_FALSE(d.checkWin) << "it still fades";
    const float killedAt = engine::Time::time;
    ASSERT_TRUE(stage.world.StepUntil([&] { return d.checkWin; }, 60 * 3));
    EXPECT_NEAR(engine::Time::time - killedAt, 2.15f, 0.05f);
    // Winning stops play and runs the game at half speed, and a Lose() that arrives afterwards
    // must change nothing.
    EXPECT_TRUE(G::isStop);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    d.Lose();
    EXPECT_FALSE(d.checkLose) << "the first of the two decides";
}

TEST(PlayDriver, ABossStageIsNeverWonByTheWaveTestAndBossSoloGetsItsBossAfterTwoSeconds) {
    struct Case {
        int stage, kind;
        float y;
    };
    // The boss kind is the stage minus 129: 160 gives 31, 164 gives 35 and 172 gives 43. Kind 35
    // appears higher up than the other two, at -1.
    for (const Case c : {Case{160, 31, -2.05f}, Case{164, 35, -1.f}, Case{172, 43, -2.05f}}) {
        SCOPED_TRACE(c.stage);
        PlayDriverFixture stage([&] { G::stage = c.stage; });
        UIGamePlayController& d = stage.driver();
        // One second in, the list is empty, which in a campaign stage with its waves out would be
        // a win. The next 1.1 s crosses the 2 s mark of the boss timer.
        stage.StepSeconds(1.f);
        EXPECT_FALSE(d.checkWin) << "no enemy alive, yet no wave table says the stage is over";
        stage.StepSeconds(1.1f);
        ASSERT_EQ(G::AllEnemy.size(), 1u);
        const auto* boss = G::AllEnemy.front()->GetComponent<EnemyController>();
        EXPECT_EQ(boss->typeOfEnemy, c.kind);
        EXPECT_EQ(d.Enemy, c.kind);
        EXPECT_FLOAT_EQ(d.PosInstance.y, c.y);
        // The spawn x is not fixed, so a range is accepted.
        EXPECT_GE(d.PosInstance.x, -11.f);
        EXPECT_LE(d.PosInstance.x, 17.f);
        // Health is the kind's base value times the stage's factor; the two tables have different
        // indices, kind and stage.
        EXPECT_FLOAT_EQ(boss->HealthMaxEnemy, EnemyController::healthAllEnemy[static_cast<std::size_t>(c.kind)] *
                                                  EnemyController::hesoH[static_cast<std::size_t>(c.stage)]);
    }
}

TEST(PlayDriver, APreparedEnemyIsWholeBeforeAnythingCanReachIt) {
    PlayDriverFixture stage([] { G::stage = 165; });
    UIGamePlayController& d = stage.driver();
    engine::GameObject* go = d.pool->Spawn("Enemy/36", {6.f, -2.05f, 0.f});
    // No frame runs between the spawn and the checks below, so whatever they find was done by
    // PrepareEnemy itself: it starts the controller, aims it at the hero, puts it at the end of
    // the list and keeps it as the driver's current enemy.
    EnemyController* boss = d.PrepareEnemy(go);
    ASSERT_NE(boss, nullptr);
    // Nothing has run of it yet but its preparation: a hit now must find it with its health and its target.
    EXPECT_TRUE(boss->started());
    EXPECT_FLOAT_EQ(boss->HealthMaxEnemy, 12000.f * 1000.f);
    EXPECT_EQ(boss->_target.get(), &stage.hero());
    EXPECT_EQ(G::AllEnemy.back().get(), go);
    EXPECT_EQ(d.enemy.get(), go);

    // An enemy nobody started shrugs a hit off instead of dying of it.
    engine::GameObject* fresh = engine::Instantiate("Enemy/0", {8.f, -2.05f, 0.f});
    auto* e = fresh->GetComponent<EnemyController>();
    // Its health is still 0, so simply taking off 500 and testing for zero or less would kill it.
    e->Hit_Player(500, 0, false, false);
    EXPECT_FLOAT_EQ(e->HealthMaxEnemy, 0.f);
    EXPECT_FALSE(e->isdeath);
}

TEST(PlayDriver, KillsGiveExperienceLevelsAndTheZodiacGauge) {
    struct Case {
        const char* name;
        bool defense;
        int level, exp, zodiac, special;
        int expectLevel, expectExp, expectSpecial, kills;
    };
    // Stage 0 gives 10 experience a kill; level 1 needs ExpMaxlevelPlayer[0].
    const int need = G::ExpMaxlevelPlayer[0];
    // A kill is worth 10. Starting at need - 4 would reach need + 6, yet level 2 begins with 0:
    // the surplus is dropped. Level 120 gains nothing more. The gauge grows by 1 a kill, stops at
    // 50, and stays at 0 without a sign. In defense neither experience nor the kill counters move.
    for (const Case c :
         {Case{"a kill", false, 1, 0, -1, 0, 1, 10, 0, 1},
          Case{"the kill that levels up", false, 1, need - 10, -1, 0, 2, 0, 0, 1},
          Case{"past the need", false, 1, need - 4, -1, 0, 2, 0, 0, 1},
          Case{"the top level", false, 120, 0, -1, 0, 120, 0, 0, 1},
          Case{"gauge filling", false, 1, 0, 1, 10, 1, 10, 11, 1}, Case{"gauge full", false, 1, 0, 1, 50, 1, 10, 50, 1},
          Case{"defense fills only the gauge", true, 1, 0, 1, 10, 1, 0, 11, 0}}) {
        SCOPED_TRACE(c.name);
        PlayDriverFixture stage([&] {
            G::isDefense = c.defense;
            G::levelPlayer = c.level;
            G::Exp = c.exp;
            G::idZodiac = c.zodiac;
            G::ExpSpecial = c.special;
        });
        UIGamePlayController& d = stage.driver();
        // These totals are compared as differences, so they are read after the driver's start and
        // before the kill.
        const int lifetime = G::countEnemy, points = G::totalPoint;
        EnemyController* e = d.PrepareEnemy(engine::Instantiate("Enemy/0", {8.f, -2.05f, 0.f}));
        // Raising the event directly tests the driver's answer to a kill by itself, without damage
        // or a fade.
        e->EnemyKilled.Invoke(*e);
        EXPECT_EQ(G::levelPlayer, c.expectLevel);
        EXPECT_EQ(G::Exp, c.expectExp);
        EXPECT_EQ(G::ExpSpecial, c.expectSpecial);
        EXPECT_EQ(d.countKill, c.kills);
        EXPECT_EQ(d.countKill1, c.kills);
        EXPECT_EQ(G::countEnemy, lifetime + c.kills);
        EXPECT_EQ(G::totalPoint, points + (c.expectLevel - c.level)) << "the hero's level-up gives a point";
        if (!c.defense) {
            // The bar is empty at -1 and full at 0. The top level shows it full although its
            // experience is 0, a level-up empties it, and otherwise it stands at -1 + experience /
            // need. Defense is left out, as it has no experience to show.
            const float filled = c.level == 120 ? 0.f
                                 : c.expectLevel > c.level
                                     ? -1.f
                                     : -1.f + static_cast<float>(c.expectExp) / static_cast<float>(need);
            EXPECT_NEAR(d.clipExp->clipRect().y, filled, 1e-4f);
        }
    }
}

TEST(PlayDriver, TheArenaMoneyTextsShowBothTeams) {
    PlayDriverFixture stage([] { G::isArena = true; });
    // The arena has no waves, so the two wave labels carry the money instead: the first amount
    // goes to the wave text, the second to the maximum.
    stage.driver().SetMoney(1200, 75);
    EXPECT_EQ(Text(stage.driver().textMeshWave), "1200");
    EXPECT_EQ(Text(stage.driver().textMeshMaxWave), "75");
}

} // namespace
