// What the bosses with classes of their own share, at a fixed step beside a stand-in hero: which attack each roll
// and distance pick, the pause before an attack, the draw after each attack, the stop at the end of a run, and the
// events a dead boss no longer acts on. (The draw after each attack is tested with the other bosses'.)
#include "support/BossFixture.h"

#include "enemies/Boss44.h"
#include "enemies/Boss45.h"
#include "enemies/Boss46.h"
#include "enemies/EnemyKind.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using boss_testing::EnemyFixture;
using boss_testing::Poised;
using G = GameManager;
namespace K = EnemyKind;

TEST(BossFramework, TheRollAndTheDistancePickTheAttack) {
    struct Case {
        int kind, roll;
        float distance;
        const char* anim;
    };
    // Rows sit at the edges of the roll ranges. Boss 41 has attack1 for 0 to 5 and attack2 from 6;
    // 43 changes at 6 and 9, 45 at 6 and 10. For 42 the low rolls leave it to the distance,
    // attack2 at 2 and attack1 at 2.1, while 5 to 7 give attack3 and 8 up attack4 near or far. 44
    // does the same below 6, with attack3 at 2.2 and attack2 at 2.3, and from 6 on it dashes.
    for (const Case c : {Case{K::kBoss41, 0, 1.5f, "attack1"},  Case{K::kBoss41, 5, 1.5f, "attack1"},
                         Case{K::kBoss41, 6, 1.5f, "attack2"},  Case{K::kBoss41, 7, 1.5f, "attack2"},
                         Case{K::kBoss42, 0, 2.f, "attack2"},   Case{K::kBoss42, 4, 2.1f, "attack1"},
                         Case{K::kBoss42, 5, 3.f, "attack3"},   Case{K::kBoss42, 7, 1.f, "attack3"},
                         Case{K::kBoss42, 8, 3.f, "attack4"},   Case{K::kBoss42, 11, 1.f, "attack4"},
                         Case{K::kBoss43, 0, 1.5f, "attack1"},  Case{K::kBoss43, 5, 1.5f, "attack1"},
                         Case{K::kBoss43, 6, 1.5f, "attack2"},  Case{K::kBoss43, 8, 1.5f, "attack2"},
                         Case{K::kBoss43, 9, 1.5f, "attack3"},  Case{K::kBoss43, 11, 1.5f, "attack3"},
                         Case{K::kBoss44, 0, 2.2f, "attack3"},  Case{K::kBoss44, 5, 2.3f, "attack2"},
                         Case{K::kBoss44, 6, 3.f, "run2"},      Case{K::kBoss44, 11, 1.f, "run2"},
                         Case{K::kBoss45, 0, 1.5f, "attack1"},  Case{K::kBoss45, 5, 1.5f, "attack1"},
                         Case{K::kBoss45, 6, 1.5f, "attack2"},  Case{K::kBoss45, 9, 1.5f, "attack2"},
                         Case{K::kBoss45, 10, 1.5f, "attack3"}, Case{K::kBoss45, 11, 1.5f, "attack3"}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " roll " << c.roll << " distance " << c.distance);
        EnemyFixture stage;
        // The roll is fixed when the boss is set up, so the single decision below has one possible
        // outcome.
        BossEnemy& e = Poised(stage, c.kind, c.distance, c.roll);
        stage.Decide();
        EXPECT_EQ(EnemyFixture::Animation(e), c.anim);
        EXPECT_TRUE(e.isAttacking);
        // Rolls from 6 up make 44 dash. The dash is run as a skill, so both flags go up together;
        // every other row has to leave both down.
        const bool dash = c.kind == K::kBoss44 && c.roll >= 6;
        EXPECT_EQ(e.isMove, dash) << "only 44's dash moves";
        EXPECT_EQ(e.isSkill, dash);
    }
}

TEST(BossFramework, ThePauseBeforeAnAttackEndsStrictlyAfterOneAndAHalfSeconds) {
    for (const int kind : {K::kBoss41, K::kBoss42, K::kBoss43, K::kBoss44, K::kBoss45, K::kBoss46}) {
        // Below, at and above the limit. 1.5 is held exactly by a float, so the equality further
        // down is reliable.
        for (const float time : {1.4f, 1.5f, 1.6f}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " at " << time);
            EnemyFixture stage;
            BossEnemy& e = Poised(stage, kind, 1.f);
            e.currentTime = time;
            // A marker. At exactly 1.5 the decision touches no animation, and that can be told
            // from choosing idle only if something other than idle was playing before.
            e.SetAnim("run", true);
            stage.Decide();
            const std::string anim = EnemyFixture::Animation(e);
            if (time < 1.5f) {
                EXPECT_EQ(anim, "idle");
            } else if (time == 1.5f) {
                EXPECT_EQ(anim, "run") << "neither an attack nor idle";
            } else {
                EXPECT_TRUE(e.isAttacking) << anim;
            }
        }
    }
}

TEST(BossFramework, AStoppedRunIdlesEveryBossWithItsBodyStillAndItsClocksFrozen) {
    for (const int kind : {K::kBoss41, K::kBoss42, K::kBoss43, K::kBoss44, K::kBoss45, K::kBoss46}) {
        SCOPED_TRACE(kind);
        EnemyFixture stage;
        stage.Hero(0.f);
        EnemyController& e = stage.Started(kind, 9.f);
        stage.StepSeconds(0.5f);
        // The boss has to be moving first, or standing still after the stop would prove nothing.
        ASSERT_NE(EnemyFixture::VelocityX(e), 0.f) << "it chases";
        // Read just before the stop and compared a second later; a clock still running would be
        // about 1 s ahead.
        const float clock = e.currentTime;
        G::isStop = true;
        stage.StepSeconds(1.f);
        EXPECT_EQ(EnemyFixture::Animation(e), "idle");
        EXPECT_FLOAT_EQ(EnemyFixture::VelocityX(e), 0.f);
        EXPECT_FLOAT_EQ(e.currentTime, clock);
        // Only 46 keeps cooldowns of its own. They are filled after the stop and well above 0, so
        // that any ticking would show.
        if (auto* b46 = dynamic_cast<Boss46*>(&e)) {
            b46->numbercoolDown = {5.f, 5.f, 5.f};
            stage.StepSeconds(1.f);
            EXPECT_FLOAT_EQ(b46->numbercoolDown[0], 5.f) << "cooldowns are frozen";
        }
    }
}

TEST(BossFramework, ADeadBossActsOnNoEvent) {
    for (const int kind : {K::kBoss41, K::kBoss42, K::kBoss43, K::kBoss44, K::kBoss45, K::kBoss46}) {
        SCOPED_TRACE(kind);
        EnemyFixture stage;
        BossEnemy& e = Poised(stage, kind, 1.f);
        stage.Decide();
        // Makes sure the boss dies in the middle of an attack, when its events would otherwise
        // have an effect.
        ASSERT_TRUE(e.isAttacking);
        const float x = EnemyFixture::X(e);
        // Counted before the death, so anything the events bring into the world comes on top of
        // this number.
        const std::size_t objects = engine::World::Current().objects().size();
        // The flag is set directly and not through a killing hit, so that only the check for it is
        // tested and not the rest of what a death does.
        e.isdeath = true;
        // Every boss gets all four names, including those its own attacks do not use; none may act
        // on any of them.
        for (const char* event : {"attack", "attack1", "footstep", "attackS"})
            e.ActiveSkill(*e.skeletonAnimationHead->state.GetCurrent(0), boss_testing::Event(event));
        stage.StepSeconds(1.f);
        EXPECT_NEAR(EnemyFixture::X(e), x, 1e-3f) << "no lunge, no step";
        // Not an equality: objects may go away during the second, but none may be added.
        EXPECT_LE(engine::World::Current().objects().size(), objects) << "no shot, seed, egg or bomb";
    }
}

TEST(BossFramework, TheBossesWalkThroughTheHero) {
    // The real hero blocks the ordinary enemies; a boss closes right up on it (46's charge ends within 0.5).
    EnemyFixture stage;
    engine::GameObject& hero = stage.Hero(0.f);
    auto* body = hero.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.f);
    auto* box = hero.AddComponent<engine::BoxCollider2D>();
    // With the offset below, the box rises from the feet to 1.5 and reaches 0.3 to each side. A
    // boss stopped by it would be held off by 0.3 plus half its own width.
    box->SetSize({0.6f, 1.5f});
    box->SetOffset({0.f, 0.75f});
    Boss46& e = Poised<Boss46>(stage, K::kBoss46, 8.f);
    e.typeAtk = 3;
    e.canUseSkill1 = e.canUseSkill2 = true;
    // Only the third cooldown has run out, which together with typeAtk leaves the charge as the
    // attack to come.
    e.numbercoolDown = {100.f, 100.f, 0.f};
    // Being close is not enough: the check after this wants the charge to be what brought it
    // there.
    EXPECT_TRUE(stage.world.StepUntil([&] { return e.distance < 0.5f; }, 60 * 5)) << "it charges into the hero";
    EXPECT_EQ(EnemyFixture::Animation(e), "skill3");
}

} // namespace
