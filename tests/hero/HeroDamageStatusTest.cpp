// What enemies put on the hero besides a plain hit: the burn, the burning ground, the stun, the slow and the
// barrier, each with its mark, its timer and its end; and the push of an attack lunge.
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace damage_testing;

constexpr int kFps = 60;
// The burn and the burning ground both give their object this name, so CountObjects(kFlame) counts
// the two together.
constexpr const char* kFlame = "EffFire";

// The ticks came TIMES apart in seconds from the first, within a frame.
void ExpectTicksAt(const std::vector<Tick>& ticks, const std::vector<float>& times) {
    // ASSERT leaves only this helper, so the calling test goes on; it keeps times[i] inside its
    // range when a tick is missing or extra.
    ASSERT_EQ(ticks.size(), times.size());
    // Frames count from the first tick, so the wait before that tick is not judged. At 0.5 s the
    // second tick belongs 30 frames on, and one frame either way is accepted.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i].frame - ticks[0].frame, times[i] * kFps, 1.01) << "tick " << i;
}

// A tick may stray ten percent from the base: for 100 a loss from about 90 to 110 passes. Floor
// and ceil widen the band to whole points.
void ExpectLosses(const std::vector<Tick>& ticks, float base) {
    for (const Tick& t : ticks) {
        EXPECT_GE(t.loss, std::floor(0.9f * base));
        EXPECT_LE(t.loss, std::ceil(1.1f * base));
    }
}

// Looks at direct children only and passes over those no longer alive, so a match proves that the
// mark rides on the hero now. Null when there is none.
engine::GameObject* Attached(PlayerController& hero, const std::string& name) {
    for (engine::Transform* child : hero.transform()->children())
        if (child->gameObject().alive() && child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

TEST(HeroDamageStatus, ABurnIsSixTicksOfOnePercentHalfASecondApartAndASecondFireIsIgnored) {
    struct Case {
        const char* name;
        int sorcery;
        // Expected loss per tick with health at 10000: one percent is 100, and the ten percent off
        // leaves 90.
        float tick;
    };
    for (const Case c : {Case{"plain", 0, 100.f}, Case{"Sorcery takes its 10 % off", 5, 90.f}}) {
        SCOPED_TRACE(c.name);
        HeroDamageFixture stage(Loadout([&c] { GameManager::levelTalentDef[5] = c.sorcery; }));
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        // HealthMaxPlayer is the health the hero has left, despite its name; currentHealth serves
        // as the maximum. Losses are measured from this reading.
        const float from = hero.HealthMaxPlayer;
        hero.Fire();
        EXPECT_TRUE(hero.isFire);
        EXPECT_EQ(Attached(hero, kFlame), hero.effFire.get());
        std::vector<Tick> ticks = WatchHealth(stage, kFps, from);
        // One second in, isFire is still set, so this call must neither add ticks nor move the
        // later ones.
        hero.Fire();
        const float mid = hero.HealthMaxPlayer;
        const std::vector<Tick> rest = WatchHealth(stage, 3 * kFps, mid);
        for (Tick t : rest)
            ticks.push_back({t.frame + kFps + 1, t.loss});
        ExpectTicksAt(ticks, {0.f, 0.5f, 1.f, 1.5f, 2.f, 2.5f});
        ExpectLosses(ticks, c.tick);
        EXPECT_FALSE(hero.isFire);
        EXPECT_FALSE(hero.effFire);
        EXPECT_EQ(CountObjects(kFlame), 0);
    }
}

// FireBurn ticks at once and then chains one tick a second until countF reaches its limit. The
// count is not reset when the chain ends, so later contacts find it used up and cost one tick
// each: ten and three make the 13 at the end.
TEST(HeroDamageStatus, BurningGroundChainsTenTicksInTheHerosLifeThenOneTickPerContact) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    float from = hero.HealthMaxPlayer;
    hero.FireBurn();
    EXPECT_EQ(CountObjects(kFlame), 1);
    std::vector<Tick> ticks = WatchHealth(stage, 11 * kFps, from);
    ExpectTicksAt(ticks, {0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f});
    ExpectLosses(ticks, 200.f);
    EXPECT_EQ(CountObjects(kFlame), 0) << "the chain's end takes its flame";

    for (int contact = 0; contact < 3; ++contact) {
        SCOPED_TRACE(contact);
        // Read before the contact because the tick lands inside the call; read after it, the loss
        // would be missed.
        from = hero.HealthMaxPlayer;
        hero.FireBurn();
        ticks = WatchHealth(stage, 2 * kFps, from);
        EXPECT_EQ(ticks.size(), 1u);
        EXPECT_EQ(CountObjects(kFlame), 0) << "no flame outlives its tick";
    }
    EXPECT_EQ(hero.countF, 13);
}

// A new contact replaces the pending tick instead of running beside it: the contact at 0.5 s ticks
// at once and the next follow at 1.5, 2.5 and 3.5 s. Two chains side by side would also tick at 1
// s and 2 s.
TEST(HeroDamageStatus, AContactDuringTheChainTicksAtOnceAndRestartsTheSecond) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    const float from = hero.HealthMaxPlayer;
    hero.FireBurn();
    std::vector<Tick> ticks = WatchHealth(stage, kFps / 2, from);
    const float mid = hero.HealthMaxPlayer;
    hero.FireBurn();
    for (Tick t : WatchHealth(stage, 3 * kFps, mid))
        ticks.push_back({t.frame + kFps / 2 + 1, t.loss});
    ExpectTicksAt(ticks, {0.f, 0.5f, 1.5f, 2.5f, 3.5f});
    EXPECT_EQ(CountObjects(kFlame), 1) << "one flame for the one chain";
}

TEST(HeroDamageStatus, TheBurnAndTheBurningGroundEachEndOnlyThemselves) {
    {
        SCOPED_TRACE("the ground ends during a burn");
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        hero.Fire();
        stage.Step(10);
        // One short of the limit makes the next contact the chain's last tick, without ten seconds
        // of waiting.
        hero.countF = PlayerController::kFireBurnTicks - 1;
        hero.FireBurn();
        EXPECT_TRUE(hero.isFire) << "the ground's end is not the burn's";
        EXPECT_TRUE(hero.effFire);
        // The burn is still on, so this call is ignored. Its first tick fell before the reading
        // below, which leaves five of its six.
        hero.Fire();
        const float from = hero.HealthMaxPlayer;
        const std::vector<Tick> ticks = WatchHealth(stage, 3 * kFps, from);
        EXPECT_EQ(ticks.size(), 5u) << "the burn's five ticks left, and no second burn";
    }
    {
        SCOPED_TRACE("a burn ends while the ground burns on");
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        hero.FireBurn();
        hero.Fire();
        EXPECT_EQ(CountObjects(kFlame), 2);
        // The burn's last tick is at 2.5 s and the ground's at 9 s, so after 3 s only the ground
        // is left and after 10 s neither.
        stage.StepSeconds(3.f);
        EXPECT_FALSE(hero.isFire);
        EXPECT_EQ(CountObjects(kFlame), 1) << "the ground keeps its own flame";
        stage.StepSeconds(7.f);
        EXPECT_EQ(CountObjects(kFlame), 0);
    }
}

// isDeath turns away the burn, the stun and the slow, while FireBurn still takes health. The loss
// is checked with no step in between, since the first ground tick falls inside the call.
TEST(HeroDamageStatus, TheDeadDoNotBurnButBurningGroundStillLands) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    hero.isDeath = true;
    hero.Fire();
    EXPECT_FALSE(hero.isFire);
    hero.Sock();
    EXPECT_FALSE(hero.isSock);
    hero.Slow();
    EXPECT_FALSE(hero.isSlow);
    const float from = hero.HealthMaxPlayer;
    hero.FireBurn();
    EXPECT_LT(hero.HealthMaxPlayer, from);
}

// The stun sets both the movement speed and the skeleton's timeScale to zero, and its end puts
// them back to currentSpeed and atkSpeedWp. Five points in Sorcery, which weaken the burn, must
// not shorten it.
TEST(HeroDamageStatus, AStunFreezesTheSkeletonAndTheHeroForTwoSecondsSorceryOrNot) {
    for (const int sorcery : {0, 5}) {
        SCOPED_TRACE(testing::Message() << "Sorcery " << sorcery);
        HeroDamageFixture stage(Loadout([sorcery] { GameManager::levelTalentDef[5] = sorcery; }));
        PlayerController& hero = stage.hero();
        hero.Sock();
        ASSERT_TRUE(hero.isSock);
        engine::GameObject* mark = Attached(hero, "EffSock");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(hero.effSock.get(), mark);
        EXPECT_FLOAT_EQ(mark->transform().localPosition().x, 0.06f);
        EXPECT_FLOAT_EQ(mark->transform().localPosition().y, 0.8f);
        EXPECT_FLOAT_EQ(hero.skeletonAnimationHead->timeScale, 0.f);
        EXPECT_FLOAT_EQ(hero.speed, 0.f);
        stage.StepSeconds(1.95f);
        EXPECT_TRUE(hero.isSock);
        stage.StepSeconds(0.1f);
        EXPECT_FALSE(hero.isSock);
        EXPECT_FLOAT_EQ(hero.speed, hero.currentSpeed);
        EXPECT_FLOAT_EQ(hero.skeletonAnimationHead->timeScale, hero.atkSpeedWp);
        EXPECT_FALSE(hero.effSock);
    }
}

// Each flag is raised alone on a fresh stage, so a refusal can be put down to that one flag.
// isSlow is not in the table because the loop expects it to stay false; a real slow tests it
// afterwards.
TEST(HeroDamageStatus, StunAndSlowAreRefusedWhileTheHeroIsBusyDownOrAlreadyUnderThem) {
    const std::vector<std::pair<const char*, bool PlayerController::*>> flags = {
        {"isSkill1", &PlayerController::isSkill1}, {"isSkill2", &PlayerController::isSkill2},
        {"isSkill3", &PlayerController::isSkill3}, {"isFocus1", &PlayerController::isFocus1},
        {"isNga", &PlayerController::isNga},       {"isSock", &PlayerController::isSock},
        {"isDeath", &PlayerController::isDeath}};
    for (const auto& [name, flag] : flags) {
        SCOPED_TRACE(name);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        hero.*flag = true;
        hero.Sock();
        hero.Slow();
        // isSock itself may be the flag raised by hand, so the missing mark and the unchanged
        // speed show that the stun was refused.
        EXPECT_FALSE(hero.effSock);
        EXPECT_FALSE(hero.isSlow);
        EXPECT_FALSE(hero.effSlow);
        EXPECT_FLOAT_EQ(hero.speed, hero.currentSpeed);
    }
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    hero.Slow();
    const auto* mark = hero.effSlow.get();
    hero.Slow();
    EXPECT_EQ(hero.effSlow.get(), mark) << "a second slow while slowed changes nothing";
    EXPECT_EQ(CountObjects("EffSlow"), 1);
}

// The slow acts on the skeleton in use: half of 1.4 is 0.7 for melee, half of 1.1 is 0.55 for the
// gun. A weapon change must restore the one put away and slow the one taken out, or the first
// would stay slow after the status ends.
TEST(HeroDamageStatus, ASlowHalvesTheSkeletonThatIsOutAndFollowsTheHeroToTheOtherOne) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    // Two different speeds, so the slow shows which one it used.
    hero.atkSpeedWp = 1.4f;
    hero.atkSpeedGun = 1.1f;
    hero.SetCrrAttackSpeedafterEff();

    hero.Slow();
    engine::GameObject* mark = Attached(hero, "EffSlow");
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->transform().localPosition().x, 0.03f);
    EXPECT_FLOAT_EQ(mark->transform().localPosition().y, 0.3f);
    EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, 0.7f);
    EXPECT_FLOAT_EQ(hero.speed, hero.currentSpeed * 0.5f);

    stage.Tap("BtnGun");
    stage.Step();
    ASSERT_TRUE(hero.isGun);
    EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, 0.55f) << "the gun runs at half its own speed";
    EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, 1.4f) << "the melee skeleton is put back as it goes";

    stage.StepSeconds(3.f);
    EXPECT_FALSE(hero.isSlow);
    EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, 1.1f);
    EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, 1.4f);
    EXPECT_FLOAT_EQ(hero.speed, hero.currentSpeed);
    EXPECT_FALSE(hero.effSlow);
}

TEST(HeroDamageStatus, ASlowStartedWithTheGunOutIsUndoneOnTheGun) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    stage.Tap("BtnGun");
    ASSERT_TRUE(stage.StepUntil([&] { return stage.Animation() == "idle"; }, 90));
    hero.atkSpeedWp = 1.4f;
    hero.atkSpeedGun = 1.1f;
    hero.SetCrrAttackSpeedafterEff();
    hero.Slow();
    EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, 0.55f);
    EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, 1.4f);
    hero.EndSlow();
    EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, 1.1f);
}

TEST(HeroDamageStatus, AStunEndsASlowWhoseOwnEndThenDoesNotWakeTheStunnedHero) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    hero.Slow();
    stage.StepSeconds(2.5f);
    // The stun takes over at 2.5 s, half a second before the slow would end by itself. Should that
    // end still act, it would give the hero back speed and animation in mid-stun.
    hero.Sock();
    EXPECT_FALSE(hero.isSlow);
    EXPECT_FALSE(hero.effSlow);
    stage.StepSeconds(1.f); // past the slow's 3 s
    EXPECT_TRUE(hero.isSock);
    EXPECT_FLOAT_EQ(hero.skeletonAnimationHead->timeScale, 0.f);
    EXPECT_FLOAT_EQ(hero.speed, 0.f);
    stage.StepSeconds(1.1f);
    EXPECT_FALSE(hero.isSock);
    EXPECT_FLOAT_EQ(hero.skeletonAnimationHead->timeScale, hero.atkSpeedWp);
}

TEST(HeroDamageStatus, TheEndOfAGunKillBoostKeepsTheSpeedOfASlowOrStun) {
    struct Case {
        const char* name;
        std::function<void(PlayerController&)> status;
        float factor;
    };
    const Case cases[] = {
        {"free", [](PlayerController&) {}, 1.f},
        {"slowed", [](PlayerController& h) { h.Slow(); }, 0.5f},
        {"stunned", [](PlayerController& h) { h.Sock(); }, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        c.status(hero);
        hero.isZorbin = true;
        // Only the free hero carries the boosted speed; under a status the speed is left as the
        // status set it. changeSpeed has to arrive at the right share of currentSpeed from both
        // starts.
        if (c.factor == 1.f) hero.speed = hero.currentSpeed * 1.3f;
        hero.changeSpeed();
        EXPECT_FALSE(hero.isZorbin);
        EXPECT_FLOAT_EQ(hero.speed, hero.currentSpeed * c.factor);
    }
}

TEST(HeroDamageStatus, ABarrierPinsTheHeroForTenSecondsFromTheLatestOne) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    hero.InstanceShieldBlockPlayer();
    ASSERT_TRUE(GameManager::isBlock);
    const engine::WeakRef<engine::GameObject> first = hero.shieldBlock;
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->transform().position().x, hero.transform()->position().x);
    EXPECT_FLOAT_EQ(first->transform().position().y, -2.f);
    EXPECT_FLOAT_EQ(hero.posShield.x, hero.transform()->position().x);

    stage.Down("Joystick", 2, {90.f, 0.f});
    stage.StepSeconds(2.f);
    EXPECT_LE(hero.transform()->position().x, hero.posShield.x + 2.6f + 1e-4f) << "held within 2.6";
    stage.Up(2);
    stage.StepSeconds(3.f);

    // Five seconds into the first barrier. Its timer would end the block five seconds from here,
    // so being blocked 9.5 s later proves that the time was counted anew.
    hero.InstanceShieldBlockPlayer();
    stage.Step();
    EXPECT_FALSE(first) << "the earlier barrier goes";
    const engine::WeakRef<engine::GameObject> second = hero.shieldBlock;
    ASSERT_TRUE(second);
    stage.StepSeconds(9.5f);
    EXPECT_TRUE(GameManager::isBlock) << "10 s from the second barrier, not the first";
    stage.StepSeconds(0.6f);
    EXPECT_FALSE(GameManager::isBlock);
    EXPECT_FALSE(second);
}

TEST(HeroDamageStatus, ALungePushesTheWayTheHeroFaces) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        hero.isright = right;
        const float x = hero.transform()->position().x;
        hero.DayPlayer(500.f);
        stage.Step(3);
        const float moved = hero.transform()->position().x - x;
        EXPECT_GT(right ? moved : -moved, 0.05f);
    }
}

} // namespace
