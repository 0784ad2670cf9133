// The rules of the guns on the real play scene: the magazine's refill, an empty gun, free shots under the Power
// sign, the charge gun's release, the beams' reach and side, the hold effects, and what a shot does to a shield
// bearer, a column and the enemies around a hammer's blast.
#include "platform/audio/AudioService.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/GunFixture.h"
#include "support/TargetFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using hero_testing::CountObjects;
using hero_testing::GunFixture;
using hero_testing::HitsOf;
using hero_testing::Lost;
using hero_testing::PlaceTarget;
using hero_testing::TargetHit;

constexpr float kStick = 90.f;

// Counts how often a clip was recorded since the record was last cleared.
int Played(const std::string& clip) {
    const auto& played = engine::AudioService::Current().Recorded();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; }));
}

// For gun 0 the checks fall at 0.95, 1.05, 2.45 and 2.55 seconds after the hero's start and expect
// 0, 1, 1 and 2 bullets. Each refill is thus pinned to within 0.05 seconds on both sides. Reload
// talent 3 shortens the 7 seconds of gun 3 by 15 percent, to 5.95.
TEST(HeroGunRules, TheMagazineRefillsOneBulletASecondAfterTheStartThenEveryReload) {
    struct Case {
        int gun;
        int reloadTalent;
        float every;
    };
    for (const Case c : {Case{0, 0, 1.5f}, Case{3, 0, 7.f}, Case{3, 3, 5.95f}}) {
        SCOPED_TRACE("gun " + std::to_string(c.gun) + " talent " + std::to_string(c.reloadTalent));
        hero_testing::HeroFixture stage([c] {
            hero_testing::Gear(0, c.gun);
            GameManager::levelTalentGun[2] = c.reloadTalent;
        });
        PlayerController& hero = stage.hero();
        EXPECT_NEAR(hero.cdGun, c.every, 1e-4f);
        hero.countBullet = 0;
        // The first refill comes 1 s after the hero started (the stage has run a few frames of it).
        const float started = static_cast<float>(hero_testing::HeroFixture::kSettleFrames) / 60.f;
        // The frames the fixture has already run count towards the first second, so they are taken
        // off the wait.
        stage.StepSeconds(1.f - started - 0.05f);
        EXPECT_EQ(hero.countBullet, 0);
        stage.StepSeconds(0.1f);
        EXPECT_EQ(hero.countBullet, 1);
        stage.StepSeconds(c.every - 0.1f);
        EXPECT_EQ(hero.countBullet, 1);
        stage.StepSeconds(0.1f);
        EXPECT_EQ(hero.countBullet, 2);
    }
}

// An empty gun may neither fire nor hurt the enemy in front of it. Guns 6, 9 and 10 do so
// silently, the others in the table play "GunError".
TEST(HeroGunRules, AnEmptyGunFiresNothingAndSaysSoOrStaysSilent) {
    struct Case {
        int gun;
        bool errorSound;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true},
                         Case{6, false}, Case{7, true}, Case{9, false}, Case{10, false}}) {
        SCOPED_TRACE("gun " + std::to_string(c.gun));
        GunFixture stage(c.gun);
        EnemyController& enemy = stage.Enemy(3.f, 0, true);
        // Without this, the timed refill could put a bullet into the magazine during the press,
        // and the gun would rightly fire.
        stage.StopRefill();
        stage.hero().countBullet = 0;
        // Only sounds of the press below may count, not those of the start or the setup.
        engine::AudioService::Current().ClearRecorded();
        stage.Press(0.8f);
        EXPECT_TRUE(stage.flights.empty());
        EXPECT_EQ(Lost(enemy), 0.f);
        EXPECT_EQ(Played("GunError") > 0, c.errorSound);
        EXPECT_EQ(stage.hero().countBullet, 0) << "nothing taken below empty";
    }
}

// The button stays down until the end of the test, so it is the empty magazine that ends the hold
// and not a release.
TEST(HeroGunRules, TheHoldsOfTheGuitarAndTheElectricGunEndWhenTheMagazineRunsDry) {
    for (const int gun : {6, 8}) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        GunFixture stage(gun);
        PlayerController& hero = stage.hero();
        hero.countBullet = 3;
        stage.Down("BtnGun");
        ASSERT_TRUE(stage.StepUntil([&] { return hero.countBullet == 0; }, 600));
        // The tick that takes the last bullet still belongs to the hold. The one after it finds
        // nothing left and clears isFocus.
        ASSERT_TRUE(stage.StepUntil([&] { return !hero.isFocus; }, 120)) << "the next tick lets go";
        EXPECT_EQ(hero.count, 0);
        // Long enough for an effect that fades out over 2 seconds to be gone.
        stage.StepSeconds(2.2f);
        EXPECT_EQ(CountObjects(gun == 6 ? "bulletMusic2" : "bulletElectric"), 0);
        stage.Up();
    }
}

// A quick press is free for guns 0, 2, 4, 5 and 6 but costs a bullet with 8 and 9. Holding the
// charge gun for 2.5 seconds costs 10 even under the sign. A spent value of -1 asks only for some
// cost, without fixing how many ticks fit into the hold.
TEST(HeroGunRules, UnderThePowerSignMostShotsAreFree) {
    struct Case {
        int gun;
        float hold; // seconds the button is held; 0 a quick press
        int spent;
    };
    for (const Case c : {Case{0, 0.f, 0}, Case{2, 0.f, 0}, Case{4, 0.f, 0}, Case{5, 0.f, 0}, Case{6, 0.f, 0},
                         Case{6, 1.5f, -1}, Case{8, 0.f, 1}, Case{9, 0.f, 1}, Case{5, 2.5f, 10}}) {
        SCOPED_TRACE("gun " + std::to_string(c.gun) + " hold " + std::to_string(c.hold));
        GunFixture stage(c.gun);
        PlayerController& hero = stage.hero();
        stage.StopRefill();
        hero.isPower = true;
        hero.countBullet = 12;
        // Follows the lowest count seen rather than the last one, so a bullet that was taken and
        // later given back still shows as spent.
        int fewest = 12;
        stage.Down("BtnGun");
        for (int i = 0; i < std::max(GunFixture::kPressFrames, static_cast<int>(c.hold * 60.f)); ++i) {
            stage.Step();
            fewest = std::min(fewest, hero.countBullet);
        }
        stage.Up();
        // One more second after the release, because a charged shot comes and takes its bullets
        // only then.
        for (int i = 0; i < 60; ++i) {
            stage.Step();
            fewest = std::min(fewest, hero.countBullet);
        }
        if (c.spent >= 0) {
            EXPECT_EQ(12 - fewest, c.spent);
        } else {
            EXPECT_GT(12 - fewest, 0) << "every hold tick costs";
        }
    }
}

// Both the hold and the magazine limit the shot. A hold of 1 second with 12 bullets spends 5 and
// gives 5 halves, or 2.5 times the gun's damage; with 3 bullets left it gives 3 halves and empties
// the magazine. A full hold gives 10 halves for 10 bullets, yet a single bullet still gives 2.
// Under the Power sign the hold of 1 second costs nothing.
TEST(HeroGunRules, TheChargeGunFiresWhatItsHoldAndMagazineAllow) {
    struct Case {
        float hold;
        int bullets;
        bool power;
        bool slowed;
        int halves; // the shot's worth in half-shots of G; -1: no charged shot
        int left;
    };
    // clang-format off
    const Case cases[] = {
        {3.f, 12, false, false, 10, 2},
        {1.f, 12, false, false, 5,  7},
        {1.f, 12, true,  false, 5,  12},
        {1.f, 3,  false, false, 3,  0},
        {3.f, 1,  false, false, 2,  0},
        {0.3f, 12, false, false, -1, 12},
        {3.f, 12, false, true,  10, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold " << c.hold << " bullets " << c.bullets << " power " << c.power
                                        << " slowed " << c.slowed);
        GunFixture stage(5);
        PlayerController& hero = stage.hero();
        stage.StopRefill();
        hero.isPower = c.power;
        stage.Down("BtnGun");
        // Waits for the hero's own hold time instead of counting frames, so the release comes at
        // the charge the case names.
        ASSERT_TRUE(stage.StepUntil([&] { return hero.crrTime >= c.hold; }, 400));
        if (c.slowed) {
            // A slowed hero on a slow skeleton: the release's shot comes well after "EndTime" would have cleared
            // the hold time.
            hero.Slow();
            hero.GunSkeleton()->timeScale = 0.25f;
        }
        // Set just before the release, so the shot is measured against exactly this magazine,
        // whatever the press has used.
        hero.countBullet = c.bullets;
        // The press began with a tap's small shot.
        stage.ClearShots();
        stage.Up();
        // Below 0.4 seconds the press remains a tap. No charged shot follows, and the hold time
        // has to return to 0 by itself, or the next press would start with a charge.
        if (c.hold < 0.4f) {
            EXPECT_GT(hero.crrTime, 0.f);
            // Eight frames are about 0.13 seconds, just past the 0.1 seconds after which the hold
            // time is cleared.
            for (int i = 0; i < 8; ++i)
                stage.Watch();
            EXPECT_EQ(hero.crrTime, 0.f) << "a short hold runs down 0.1 s after the release";
            EXPECT_TRUE(stage.flights.empty());
            EXPECT_EQ(hero.countBullet, c.left);
            continue;
        }
        // Stops at the first shot. The 90 frames leave room for the slowed case, whose release
        // animation runs at a quarter of the speed.
        for (int i = 0; i < 90 && stage.flights.empty(); ++i)
            stage.Watch();
        ASSERT_EQ(stage.flights.size(), 1u);
        // The division comes last and drops the fraction: with a gun damage of 101, 5 halves give
        // 505 / 2 = 252.
        EXPECT_EQ(stage.flights[0].damage, c.halves * hero.damagePlayerGun / 2);
        EXPECT_EQ(hero.countBullet, c.left);
        EXPECT_EQ(CountObjects("EffQuenlor"), 0);
    }
}

// The reach is 6.2 for gun 8 and 6.8 for gun 9, and an enemy at exactly that distance is not hit.
// An enemy at the hero's own x counts as being on its right, so the beam hits it only when the
// hero faces that way.
TEST(HeroGunRules, ABeamHitsAnEnemyAtTheHerosOwnXOnlyFacingRightAndItsReachIsStrict) {
    struct Case {
        int gun;
        float offset;
        bool facingRight;
        bool hit;
    };
    for (const Case c :
         {Case{8, 0.f, true, true}, Case{8, 0.f, false, false}, Case{8, 6.19f, true, true}, Case{8, 6.2f, true, false},
          Case{9, 6.79f, true, true}, Case{9, 6.8f, true, false}, Case{8, -6.19f, false, true}}) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun << " at " << c.offset << " right " << c.facingRight);
        GunFixture stage(c.gun);
        PlayerController& hero = stage.hero();
        // A push of one frame is enough to turn the hero. It comes before the enemy is placed, so
        // the small step it may cause does not change the tested offset.
        if (!c.facingRight) {
            stage.Down("Joystick", 2, {-kStick, 0.f});
            stage.Step();
            stage.Up(2);
            stage.Step();
        }
        ASSERT_EQ(hero.isright, c.facingRight);
        EnemyController& enemy = stage.Enemy(c.offset, 0, true);
        stage.Press(1.f);
        EXPECT_EQ(Lost(enemy) > 0.f, c.hit);
    }
}

// The list must hold exactly one entry, so a beam held on the column for half a second still
// reaches it just once.
TEST(HeroGunRules, ABeamOnAColumnOnlyShowsItsShield) {
    GunFixture stage(8);
    engine::GameObject* column = PlaceTarget("Rocket", stage.heroX() + 3.f, 2.f);
    stage.Press(0.5f);
    EXPECT_THAT(column->GetComponent<hero_testing::RecordingColumn>()->hits,
                testing::ElementsAre(std::pair{true, true}));
}

// Both targets stand at the same x, so the bullet touches them together. Which one takes the hit
// is left open; only the sum must be 1.
TEST(HeroGunRules, ABulletMeetingAnEnemyAndAShieldBearerInOneStepHitsOnce) {
    GunFixture stage(0);
    const float x = stage.heroX() + 3.f;
    engine::GameObject* enemy = PlaceTarget("Enemy", x);
    engine::GameObject* bearer = PlaceTarget("EnemyShield", x);
    stage.Press(1.f);
    EXPECT_EQ(HitsOf(enemy).size() + HitsOf(bearer).size(), 1u);
}

// The bearer itself is hit like the three enemies before it, for the gun's full damage and once
// each. What stands behind it stays untouched.
TEST(HeroGunRules, TheSniperPiercesALineAndStopsAtAShieldBearer) {
    GunFixture stage(3);
    const float x = stage.heroX();
    const int G = stage.hero().damagePlayerGun;
    std::vector<engine::GameObject*> line{PlaceTarget("Enemy", x + 1.5f), PlaceTarget("Enemy", x + 2.5f),
                                          PlaceTarget("Enemy", x + 3.5f), PlaceTarget("EnemyShield", x + 4.5f),
                                          PlaceTarget("Enemy", x + 5.5f)};
    stage.Press(1.f);
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(HitsOf(line[static_cast<std::size_t>(i)]), testing::ElementsAre(TargetHit{G, 0, true, false})) << i;
    EXPECT_TRUE(HitsOf(line[4]).empty()) << "stopped at the shield bearer";
}

// The shell strikes the enemy at 3. The ones at 1.3 and 4.7 are 1.7 away from it and are caught by
// the blast, while the one at 5.2 is 2.2 away and is not. The struck enemy also has just one hit
// on record, so the blast does not hurt it a second time.
TEST(HeroGunRules, TheHammerShellBurstsOnceOnTheEnemiesAroundItButNotOnAColumn) {
    {
        SCOPED_TRACE("enemy");
        hero_testing::HeroFixture stage([] { hero_testing::Gear(7, 0); });
        PlayerController& hero = stage.hero();
        const float x = hero.transform()->position().x;
        engine::GameObject* struck = PlaceTarget("Enemy", x + 3.f);
        engine::GameObject* near = PlaceTarget("Enemy", x + 1.3f, 3.f);
        engine::GameObject* behind = PlaceTarget("Enemy", x + 4.7f, 3.f);
        engine::GameObject* far = PlaceTarget("Enemy", x + 5.2f, 3.f);
        hero.ShowBulletHammer();
        stage.StepSeconds(1.f);
        const int D = hero.damagePlayerWp;
        for (engine::GameObject* go : {struck, near, behind})
            EXPECT_THAT(HitsOf(go), testing::ElementsAre(TargetHit{D, 0, false, true}))
                << go->transform().position().x - x;
        EXPECT_TRUE(HitsOf(far).empty());
        EXPECT_EQ(CountObjects("ExplodeHammer"), 0) << "the blast has played out";
    }
    {
        SCOPED_TRACE("column");
        hero_testing::HeroFixture stage([] { hero_testing::Gear(7, 0); });
        PlayerController& hero = stage.hero();
        const float x = hero.transform()->position().x;
        PlaceTarget("Rocket", x + 3.f);
        // Half a unit from the column, well inside the blast seen above. It would be hit if the
        // shell burst here.
        engine::GameObject* beside = PlaceTarget("Enemy", x + 3.5f, 3.f);
        hero.ShowBulletHammer();
        bool burst = false;
        for (int i = 0; i < 60; ++i) {
            stage.Step();
            // Looked for in every frame, because the effect plays out within a second and a check
            // at the end would miss it.
            burst = burst || CountObjects("ExplodeHammer") > 0;
        }
        EXPECT_FALSE(burst);
        EXPECT_TRUE(HitsOf(beside).empty());
    }
}

// The gun button stays down while a second finger presses attack. The change of stance alone has
// to end the hold, stop the charge and remove the effects, without the shot that a release would
// fire.
TEST(HeroGunRules, LeavingTheGunLetsTheHoldGoWithoutAShot) {
    for (const int gun : {5, 6, 8}) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        GunFixture stage(gun);
        PlayerController& hero = stage.hero();
        stage.Down("BtnGun");
        stage.StepSeconds(1.f);
        // Forgets the shots of the press itself, so that anything in the list afterwards came from
        // leaving the gun.
        stage.ClearShots();
        stage.Down("BtnAttack", 2);
        for (int i = 0; i < 30; ++i)
            stage.Watch();
        stage.Up(2);
        stage.Up();
        EXPECT_FALSE(hero.isGun);
        EXPECT_FALSE(hero.isFocus);
        // Longer than the 2 seconds a hold effect may take to fade, and long enough for a charge
        // that still ran to show.
        stage.StepSeconds(2.5f);
        EXPECT_EQ(hero.crrTime, 0.f) << "the charge does not grow on";
        EXPECT_EQ(CountObjects("bulletMusic2") + CountObjects("bulletElectric") + CountObjects("EffQuenlor"), 0);
        if (gun == 5) {
            EXPECT_TRUE(stage.flights.empty()) << "no charged shot";
        }
        // Back on the gun, a tap is a tap again.
        stage.Down("BtnGun");
        // A hold time left over from before would put this short press above the 0.4 seconds that
        // separate a tap from a charge.
        stage.Step(GunFixture::kPressFrames);
        EXPECT_LT(hero.crrTime, 0.4f);
        stage.Up();
    }
}

// Letting go takes one child from the effect and starts its fade. With the button up and the
// joystick steering, the same request comes again in each of the ten frames, and none of them may
// take another child or disturb the fade.
TEST(HeroGunRules, TheGuitarsHoldEffectEndsOnceHoweverOftenItIsLetGo) {
    GunFixture stage(6);
    PlayerController& hero = stage.hero();
    stage.Down("BtnGun");
    ASSERT_TRUE(stage.StepUntil([&] { return hero.music.get() != nullptr; }, 120));
    engine::GameObject* music = hero.music.get();
    const std::size_t children = music->transform().childCount();
    ASSERT_GT(children, 0u);
    stage.Up();
    // The joystick lets go of the gun in every frame it steers.
    stage.Down("Joystick", 2, {kStick, 0.f});
    stage.Step(10);
    ASSERT_TRUE(music->alive()) << "it fades out for 2 s";
    EXPECT_EQ(music->transform().childCount(), children - 1) << "one child went, once";
    stage.Up(2);
    stage.StepSeconds(2.1f);
    EXPECT_EQ(CountObjects("bulletMusic2"), 0);
}

// The strong kick does 1.5 times the gun's damage, cut to a whole number, and the enemy loses
// between 80 and 100 percent of that. With a damage of 101 this is 151 at most and 120 at least.
TEST(HeroGunRules, TheStrongKickHitsHalfAgainHarderAndPushesTheEnemiesOneUnit) {
    GunFixture stage(9);
    PlayerController& hero = stage.hero();
    hero.rdAtk = 80; // the roll that picks the strong kick
    EnemyController& enemy = stage.Enemy(4.f);
    const float x = enemy.transform()->position().x;
    stage.Press(1.f);
    const float G = static_cast<float>(hero.damagePlayerGun);
    EXPECT_GE(Lost(enemy), std::floor(0.8f * std::trunc(1.5f * G)));
    EXPECT_LE(Lost(enemy), std::trunc(1.5f * G));
    EXPECT_NEAR(enemy.transform()->position().x, x + 1.f, 0.05f);
}

// The two enemies stand just inside and just outside the limit of 5. The loss of the inner one is
// compared with the number of ticks, which is read from the bullets spent.
TEST(HeroGunRules, TheGuitarsHoldHitsEachTickWithinFive) {
    GunFixture stage(6);
    PlayerController& hero = stage.hero();
    EnemyController& in = stage.Enemy(4.9f, 0, true);
    EnemyController& out = stage.Enemy(5.1f, 0, true);
    const int before = hero.countBullet;
    stage.Down("BtnGun");
    stage.StepSeconds(1.5f);
    stage.Up();
    // If 4 bullets are gone, one paid for the note and 3 for ticks. The upper bound below allows
    // one hit more than there were ticks, since the note may strike too.
    const int ticks = before - hero.countBullet - 1; // the first press plays the note
    ASSERT_GE(ticks, 2);
    const float G = static_cast<float>(hero.damagePlayerGun);
    EXPECT_GE(Lost(in), static_cast<float>(ticks) * std::floor(0.8f * G));
    EXPECT_LE(Lost(in), static_cast<float>(ticks + 1) * G);
    EXPECT_EQ(Lost(out), 0.f);
}

// Two fingers work at once, one on the gun and one on the joystick. The hero must cover more than
// 2 units in the second and still send out at least two shots.
TEST(HeroGunRules, TheGatlingFiresWhileTheHeroWalks) {
    GunFixture stage(10);
    PlayerController& hero = stage.hero();
    const float x = stage.heroX();
    stage.Down("BtnGun");
    stage.Down("Joystick", 2, {kStick, 0.f});
    for (int i = 0; i < 60; ++i)
        stage.Watch();
    stage.Up(2);
    stage.Up();
    EXPECT_GT(hero.transform()->position().x, x + 2.f);
    EXPECT_GE(stage.flights.size(), 2u);
}

TEST(HeroGunRules, TheWhipsBladesAreTakenAwayTogether) {
    GunFixture stage(0);
    PlayerController& hero = stage.hero();
    for (auto& blade : hero._sk2Whip)
        blade = engine::GameObject::Create("Skill2Whip");
    // One blade is already gone when the others are taken away, so the clean-up meets an empty
    // place in the middle of the array and must still reach the blades after it.
    engine::Destroy(hero._sk2Whip[3].get());
    stage.Step();
    hero.DestroyBullet();
    stage.Step();
    EXPECT_EQ(CountObjects("Skill2Whip"), 0);
}

// The step stands at 0 before the press, so the 5 can only come from the shot.
TEST(HeroGunRules, TheFirstSoundedPistolShotMarksTheTutorialsShot) {
    GunFixture stage(0);
    GameManager::TutorialNoSave = 0;
    stage.Press(0.5f);
    EXPECT_EQ(GameManager::TutorialNoSave, 5);
}

// The cartridge appears with the shot and removes itself within 3 seconds, so long firing does not
// fill the stage with them.
TEST(HeroGunRules, TheMachineGunDropsACartridgeThatFallsAndGoes) {
    GunFixture stage(7);
    stage.Press(0.1f);
    ASSERT_EQ(CountObjects("cartouche"), 1);
    stage.StepSeconds(3.f);
    EXPECT_EQ(CountObjects("cartouche"), 0);
}

} // namespace
