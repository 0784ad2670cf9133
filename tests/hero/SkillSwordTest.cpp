// The skills' swords and blades on the real play scene: the whip's two swords and its eight thrown blades with their
// recall, the blade's soul sword and its long sword with the six blades it lets fly.
#include "combat/BulletController.h"
#include "content/templates/SkillTemplates.h"
#include "hero/Skill3WhipSword.h"
#include "hero/SkillLongSword.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SkillFixture.h"
#include "support/TargetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hero_testing {
namespace {

// Follows the swords and blades of two weapons from the press of a skill button until they
// disappear, on a simulated play scene. Targets record the hits they take, and the tests tell a
// sword's own hits from other blows by the wayMove code. Blades are found through the hero's slots
// or by scanning the world, and timed effects are checked just before and just after their limit.
// Objects may vanish during any step, so raw pointers are used only while their object is known to
// live and weak references where it may go.
constexpr int kBlade = 9, kWhip = 10;

TEST(SkillSwords, TheWhipsSwordsShareTheEnemiesAndGoAtTheirThirdEnd) {
    SkillFixture stage(kWhip);
    PlayerController& hero = stage.hero();
    const int d = hero.damagePlayerWp;
    const float x = hero.transform()->position().x;
    // The targets bracket a reach of 6.5: those at 4, 0 and 6.4 from the hero are to be struck,
    // those at 6.6 and 7 are not.
    engine::GameObject* right = PlaceTarget("Enemy", x + 4.f);
    engine::GameObject* left = PlaceTarget("Enemy", x - 4.f);
    engine::GameObject* here = PlaceTarget("Enemy", x);
    engine::GameObject* far = PlaceTarget("Enemy", x + 7.f);
    engine::GameObject* edge = PlaceTarget("Enemy", x - 6.4f);
    engine::GameObject* past = PlaceTarget("Enemy", x - 6.6f);
    // Standing in the hero's way they would push it off its place.
    for (engine::GameObject* go : {right, left, here, far, edge, past})
        go->GetComponent<engine::Collider2D>()->SetIsTrigger(true);
    stage.Press(2);
    ASSERT_TRUE(stage.StepUntil([] { return CountObjects("Skill3Whip") == 2; }, 60));
    // These pointers are good only until the swords are removed, so everything read from them
    // comes before the long wait below.
    std::vector<Skill3WhipSword*> swords;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == "Skill3Whip") swords.push_back(go->GetComponent<Skill3WhipSword>());
    ASSERT_EQ(swords.size(), 2u);
    // One sword serves each side. That is why an enemy takes three strikes and not six, and why
    // the target exactly at the hero's position matters: it must fall to one sword alone.
    EXPECT_NE(swords[0]->isRight, swords[1]->isRight);
    for (const Skill3WhipSword* s : swords) {
        EXPECT_EQ(s->dmg, 2 * d);
        EXPECT_NEAR(s->transform()->position().x, x, 0.05f);
    }
    ASSERT_TRUE(stage.StepUntil([] { return CountObjects("Skill3Whip") == 0; }, 300));
    // The skill's own melee rows hit too; the swords' hits are the code-20 ones.
    const auto swordHits = [d](engine::GameObject* go) {
        int n = 0;
        for (const TargetHit& h : HitsOf(go)) {
            if (h.wayMove != 20) continue;
            // Compares the whole record, so a hit with the right code but a different damage or
            // flag fails too.
            EXPECT_EQ(h, (TargetHit{2 * d, 20, false, true}));
            ++n;
        }
        return n;
    };
    // Three ends of a one-"attack" animation: three strikes, the first one stunning.
    for (engine::GameObject* go : {right, left, here, edge}) {
        EXPECT_EQ(swordHits(go), 3) << go->transform().position().x - x;
        EXPECT_EQ(go->GetComponent<RecordingEnemy>()->socks, 1);
    }
    EXPECT_EQ(swordHits(far), 0) << "beyond 6.5";
    EXPECT_EQ(swordHits(past), 0) << "beyond 6.5";
}

// Returns only the filled slots, in slot order. With a gap, a position in the result is no longer
// the slot's number, so tests that need a certain blade read _sk2Whip directly.
std::vector<engine::GameObject*> Blades(const PlayerController& hero) {
    std::vector<engine::GameObject*> out;
    for (const auto& slot : hero._sk2Whip)
        if (engine::GameObject* go = slot.get()) out.push_back(go);
    return out;
}

TEST(SkillSwords, TheWhipsBladesFanOutAheadAndComeBackToTheHero) {
    for (const bool right : {true, false}) {
        SkillFixture stage(kWhip);
        PlayerController& hero = stage.hero();
        hero.isright = right;
        const int d = hero.damagePlayerWp;
        const engine::Vector3 from = hero.transform()->position();
        stage.Press(1);
        ASSERT_TRUE(stage.StepUntil([&] { return Blades(hero).size() == 8; }, 60));
        stage.Step(); // the push acts in the next physics step
        const float side = right ? 1.f : -1.f;
        for (std::size_t i = 0; i < 8; ++i) {
            engine::GameObject* go = hero._sk2Whip[i].get();
            const auto* shot = go->GetComponent<BulletController>();
            EXPECT_EQ(shot->type, BulletController::kWhipBlade);
            EXPECT_EQ(shot->damageBullet, 3 * d / 2);
            // The fan opens from almost straight down to well ahead. Facing right, slot 0 has
            // (0.05, -1), about -87 degrees, and slot 7 has (1.8, -1), about -29 degrees; facing
            // left mirrors the x part.
            const engine::Vector2 dir =
                engine::Vector2{side * (0.25f * static_cast<float>(i) + 0.05f), -1.f}.normalized();
            EXPECT_NEAR(go->transform().rotation(), std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg, 0.5f) << i;
            const engine::Vector2 v = go->GetComponent<engine::Rigidbody2D>()->velocity();
            // Dividing by the magnitude leaves only the direction, so the check does not depend on
            // how fast the blades are thrown.
            EXPECT_NEAR(v.x / v.magnitude(), dir.x, 0.02f) << i;
            EXPECT_NEAR(v.y / v.magnitude(), dir.y, 0.02f) << i;
            // Thrown from 1.4 ahead and 2.8 up, two frames ago.
            const engine::Vector3 at = go->transform().position();
            EXPECT_NEAR((at.x - from.x) * side, 1.4f, 0.4f) << i;
            EXPECT_NEAR(at.y - from.y, 2.8f, 0.4f) << i;
        }
        // Called back by the skill's second "attack": the last slot leaves first, all of them gone at the end.
        engine::WeakRef<engine::GameObject> last = hero._sk2Whip[7], first = hero._sk2Whip[0];
        ASSERT_TRUE(stage.StepUntil([&] { return hero.countSkill == 2; }, 90));
        // Blades fly to a point 1 above the hero's position, so distances are measured to that
        // point.
        const engine::Vector3 back = hero.transform()->position() + engine::Vector3{0.f, 1.f, 0.f};
        const float lastFrom = (last->transform().position() - back).magnitude();
        const float firstFrom = (first->transform().position() - back).magnitude();
        stage.StepSeconds(0.1f);
        // At 35 a second, 0.1 s covers up to 3.5 units; asking for just over 1 leaves room for a
        // late start. The first slot's blade must hardly have moved, which shows that the recall
        // goes blade by blade and that a thrown blade is at rest by then.
        EXPECT_LT((last->transform().position() - back).magnitude(), lastFrom - 1.f) << "flying back at 35 a second";
        EXPECT_NEAR((first->transform().position() - back).magnitude(), firstFrom, 0.05f) << "not yet";
        stage.StepSeconds(0.6f);
        EXPECT_TRUE(Blades(hero).empty());
        EXPECT_EQ(CountObjects("Skill2Whip"), 0);
    }
}

TEST(SkillSwords, NoWhipBladeOutlivesItsSkill) {
    // Cut short by a landing before the recall.
    {
        // Each case has its own scope, so its fixture is destroyed before the next one is built.
        SkillFixture stage(kWhip);
        PlayerController& hero = stage.hero();
        stage.Press(1);
        ASSERT_TRUE(stage.StepUntil([&] { return Blades(hero).size() == 8; }, 60));
        hero.CheckFinish();
        // The step lets the removal take effect before the blades are counted.
        stage.Step();
        EXPECT_EQ(CountObjects("Skill2Whip"), 0) << "a skill ended before its recall";
    }
    // A second throw.
    {
        SkillFixture stage(kWhip);
        PlayerController& hero = stage.hero();
        hero.ThrowWhipBlades();
        // Called directly, with no press and no recall between. The second throw refills the same
        // eight slots, so blades of the first that were not cleared would make the count 16.
        hero.ThrowWhipBlades();
        stage.Step();
        EXPECT_EQ(CountObjects("Skill2Whip"), 8) << "the first throw's blades are cleared";
    }
    // A recall whose last slot has lost its blade.
    {
        SkillFixture stage(kWhip);
        PlayerController& hero = stage.hero();
        hero.ThrowWhipBlades();
        stage.Step();
        // The recall runs from slot 7 down to slot 0, so emptying slot 0 takes away the blade that
        // would have come last. The clean-up must not depend on that blade arriving.
        engine::Destroy(hero._sk2Whip[0].get());
        stage.Step();
        hero.RecallWhipBlades();
        stage.StepSeconds(1.f);
        EXPECT_EQ(CountObjects("Skill2Whip"), 0) << "what is left goes after the last slot";
    }
}

TEST(SkillSwords, TheSoulSwordRaisesTheDamageNearItForFifteenSeconds) {
    SkillFixture stage(kBlade);
    PlayerController& hero = stage.hero();
    engine::GameObject* soul = hero.SoulLsword.get();
    ASSERT_NE(soul, nullptr);
    EXPECT_FALSE(soul->activeSelf());
    // Moves the hero off its starting place before the summons, so the position check below shows
    // that the sword came to where the hero is now.
    hero.transform()->SetPosition({4.f, hero.transform()->position().y, 0.f});
    stage.Press(1);
    ASSERT_TRUE(stage.StepUntil([&] { return soul->activeSelf(); }, 60));
    stage.StepSeconds(0.6f);
    EXPECT_NEAR(soul->transform().position().x, hero.transform()->position().x, 0.05f) << "flown to the hero";
    // The base damage is set to an odd number to pin the rounding: 101 x 1.5 = 151.5, kept as 151.
    // The raised value appears in damagePlayerWp after a step, while the base stays as set.
    hero.curDamagePlayerWp = 101;
    stage.Step();
    EXPECT_EQ(hero.damagePlayerWp, 151);
    hero.transform()->SetPosition({soul->transform().position().x + 5.5f, hero.transform()->position().y, 0.f});
    stage.Step();
    EXPECT_EQ(hero.damagePlayerWp, 101) << "5 or more away";
    // Approaches from the other side, so the check also covers a hero to the left of the sword: 4
    // away counts as near whichever way it lies.
    hero.transform()->SetPosition({soul->transform().position().x - 4.f, hero.transform()->position().y, 0.f});
    stage.Step();
    EXPECT_EQ(hero.damagePlayerWp, 151) << "back within 5";
    // With the 0.6 s and three single steps before it, this reaches about 14.15 s; one second more
    // passes the fifteen.
    stage.StepSeconds(13.5f);
    EXPECT_TRUE(soul->activeSelf());
    stage.StepSeconds(1.f);
    EXPECT_FALSE(soul->activeSelf());
    // The damage is worked out again in a step, so one more is run after the sword has gone before
    // the base value is expected back.
    stage.Step();
    EXPECT_EQ(hero.damagePlayerWp, 101);
}

struct Fired {
    float at; // seconds after the summons
    int damage;
    bool isSkill;
    float dx; // from the sword
};

// Steps SECONDS and notes each long-sword blade as it appears.
std::vector<Fired> WatchBlades(SkillFixture& stage, const SkillLongSword& sword, float from, float seconds) {
    std::vector<Fired> fired;
    std::vector<engine::WeakRef<engine::GameObject>> seen;
    // Blades already in the air are marked as seen first, so only those let fly from now on are
    // counted. This matters when a second summons follows while blades of the first may still be
    // flying.
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == "LongSwordBlade") seen.emplace_back(go.get());
    const int frames = static_cast<int>(seconds * 60.f);
    for (int i = 0; i < frames; ++i) {
        stage.Step();
        for (const auto& go : engine::World::Current().objects()) {
            if (!go->alive() || go->name() != "LongSwordBlade") continue;
            if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.get() == go.get(); })) continue;
            seen.emplace_back(go.get());
            const auto* shot = go->GetComponent<BulletController>();
            // The time is taken after the step in which the blade appeared, so it can be late by
            // about a frame; callers allow 0.05 s.
            fired.push_back({engine::Time::time - from, shot->damageBullet, shot->isSkill,
                             go->transform().position().x - sword.transform()->position().x});
        }
    }
    return fired;
}

// Reads how visible a blade on the sword is: 1 while it is still there, 0 once it has flown. The
// slot must exist, because the result of FindSlot is followed unchecked.
float SlotAlpha(const SkillLongSword& sword, const std::string& slot) {
    return sword.skeletonLongSword->skeleton.FindSlot(slot)->color.a;
}

TEST(SkillSwords, TheLongSwordLetsSixBladesFlyFromTwoSecondsAndGoesAtTwenty) {
    for (const bool right : {true, false}) {
        SkillFixture stage(kBlade);
        PlayerController& hero = stage.hero();
        hero.isright = right;
        const int d = hero.damagePlayerWp;
        auto* sword = hero.lsword->GetComponent<SkillLongSword>();
        ASSERT_NE(sword, nullptr);
        EXPECT_EQ(hero.lsword->transform().parent(), hero.transform());
        stage.Press(2);
        ASSERT_TRUE(stage.StepUntil([&] { return hero.lsword->activeSelf(); }, 60));
        const float summoned = engine::Time::time;
        EXPECT_EQ(sword->dmg, 3 * d / 2);
        // Its start plays on the first summons, in the tier's skin, also once the engine has started the sword.
        stage.Step();
        EXPECT_EQ(sword->skeletonLongSword->AnimationName(), "start2");
        EXPECT_EQ(sword->skeletonLongSword->skeleton.skinName(), "Blade 1");
        // The six blades are due at 2, 3, 4, 5, 6 and 7 s. Watching for 8.5 s goes past the 8 s
        // mark, where a seventh would show.
        const auto fired = WatchBlades(stage, *sword, summoned, 8.5f);
        EXPECT_EQ(sword->skeletonLongSword->AnimationName(), "idle");
        ASSERT_EQ(fired.size(), 6u);
        for (std::size_t i = 0; i < fired.size(); ++i) {
            EXPECT_NEAR(fired[i].at, 2.f + static_cast<float>(i), 0.05f) << i;
            // The brackets keep the order of rounding: with D = 101 the sword has 303 / 2 = 151
            // and a blade 302, where 3 x D would be 303.
            EXPECT_EQ(fired[i].damage, 2 * (3 * d / 2));
            EXPECT_TRUE(fired[i].isSkill);
            EXPECT_NEAR(fired[i].dx, right ? -1.3f : 1.3f, 0.4f) << "from behind the hero";
            EXPECT_EQ(SlotAlpha(*sword, sword->slot[i]), 0.f);
        }
        EXPECT_FALSE(sword->IsInvoking("ShotSword"));
        // 8.5 + 11 s leaves the sword at about 19.5 s, still shown; the next 0.6 s takes it past
        // 20.
        stage.StepSeconds(11.f);
        EXPECT_TRUE(hero.lsword->activeSelf());
        stage.StepSeconds(0.6f);
        EXPECT_FALSE(hero.lsword->activeSelf()) << "hidden 20 s after the summons";
    }
}

TEST(SkillSwords, TheLongSwordStrikesAroundItselfAndASecondSummonsStillGivesSix) {
    SkillFixture stage(kBlade);
    PlayerController& hero = stage.hero();
    auto* sword = hero.lsword->GetComponent<SkillLongSword>();
    // Skips the button and the hero's skill: the sword is switched on by hand and ChayStart gets a
    // damage of 40, so the expected hits do not depend on the weapon.
    hero.lsword->SetActive(true);
    const float x = sword->transform()->position().x;
    engine::GameObject* left = PlaceTarget("Enemy", x - 2.5f);
    engine::GameObject* right = PlaceTarget("Enemy", x + 2.9f);
    engine::GameObject* far = PlaceTarget("Enemy", x + 3.5f);
    sword->ChayStart(40);
    // Stops in the middle of the first volley, after the blades due at 2 and 3 s and before the
    // one due at 4 s.
    stage.StepSeconds(3.5f);
    const float restarted = engine::Time::time;
    sword->ChayStart(40);
    for (const std::string& slot : sword->slot)
        EXPECT_EQ(SlotAlpha(*sword, slot), 1.f) << "every blade back on the sword";
    // If the first volley's remaining shots were not dropped by the restart, they would come on
    // top of the new six and the count would be higher.
    const auto fired = WatchBlades(stage, *sword, restarted, 8.f);
    EXPECT_EQ(fired.size(), 6u);
    EXPECT_FALSE(sword->IsInvoking("ShotSword"));
    // The flying blades cut what they pass as well; the sword's own strikes are the code-2 hits.
    const auto strikes = [](engine::GameObject* go) {
        std::vector<TargetHit> out;
        for (const TargetHit& h : HitsOf(go))
            if (h.wayMove == 2) out.push_back(h);
        return out;
    };
    for (engine::GameObject* go : {left, right}) {
        const auto hits = strikes(go);
        // How many strikes land is left open; there must be at least one, and each must carry the
        // 40 given to ChayStart. The targets at 2.5 and 2.9 lie within the reach of 3, the one at
        // 3.5 outside it.
        EXPECT_FALSE(hits.empty()) << go->transform().position().x - x;
        for (const TargetHit& h : hits)
            EXPECT_EQ(h, (TargetHit{40, 2, false, true}));
    }
    EXPECT_TRUE(strikes(far).empty()) << "beyond 3";
}

} // namespace
} // namespace hero_testing
