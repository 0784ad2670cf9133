// Blasts: the reach of each type along x (strictly below it, whatever the height), the castle in single-player
// defense, the tower shell's blast that only hurts enemies, and the blast templates the enemy shots make.
#include "combat/Explode.h"
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace damage_testing;

constexpr int kDamage = 600;

// Builds a blast from the bare component instead of a template. The type, damage and shooter are
// set after the component is added, so they must be in place before the next step, which is when
// the tests expect it to strike. Without a shooter the attacker is null.
Explode* Blast(int type, engine::Vector3 at, engine::GameObject* shooter = nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Blast");
    go->transform().SetPosition(at);
    auto* blast = go->AddComponent<Explode>();
    blast->type = type;
    blast->dmg = kDamage;
    blast->_tar = shooter;
    return blast;
}

// Puts the hero at x 0, so the reaches below compare exact distances.
engine::Vector3 AtZero(PlayerController& hero) {
    // Only x is moved; the height stays, so the vertical offsets in the cases are measured from
    // where the hero really stands. With x at 0, adding 0.9 gives exactly the float 0.9, while
    // another x could round the distance to the wrong side of the reach.
    engine::Vector3 p = hero.transform()->position();
    p.x = 0.f;
    hero.transform()->SetPosition(p);
    return p;
}

TEST(ProjectileBlast, EachTypeReachesTheHeroStrictlyWithinItsReachAtAnyHeight) {
    struct Case {
        int type;
        float dx, dy;
        bool hit;
    };
    // The pairs sit on both sides of each limit: 0.9 for types 0 and 2, 1.3 for type 1, 1.6 for
    // type 3. A distance equal to the reach misses and 0.01 less hits. Negative offsets cover the
    // other side of the hero, and type 10 must spare him even at distance 0.
    const Case cases[] = {
        {0, 0.9f, 0.f, false}, {0, 0.89f, 6.f, true},  {0, -0.89f, -3.f, true}, {2, 0.9f, 0.f, false},
        {2, 0.89f, 0.f, true}, {1, 1.3f, 0.f, false},  {1, 1.29f, 4.f, true},   {3, 1.6f, 0.f, false},
        {3, 1.59f, 0.f, true}, {7, -1.59f, 2.f, true}, {10, 0.f, 0.f, false},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.dx << ", " << c.dy);
        // This talent makes a hit on the hero strike back at its attacker. The recorded enemy hits
        // therefore show whom the blast named as its shooter.
        HeroDamageFixture stage(Loadout([] { GameManager::levelTalentDef[6] = 5; }));
        Recorder links;
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        const engine::Vector3 at = AtZero(hero);
        engine::GameObject* shooter = links.MakeEnemy().gameObject();
        Blast(c.type, {at.x + c.dx, at.y + c.dy, 0.f}, shooter);
        // The damage spread is taken right before the step in which the blast lands, so the
        // expected loss uses the same factor as the hit. Other work that draws random numbers
        // between the two could break that match.
        const float r = SpreadOf(5);
        stage.Step();
        // The product is cut to a whole number before it is subtracted, so the fraction is dropped
        // and not rounded.
        const int taken = c.hit ? static_cast<int>(r * kDamage) : 0;
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 10000.f - static_cast<float>(taken));
        EXPECT_EQ(links.enemyHits.size(), c.hit ? 1u : 0u) << "the shooter is the attacker";
        if (c.hit) {
            EXPECT_EQ(links.enemyHits[0].enemy, shooter);
        }
    }
}

TEST(ProjectileBlast, InDefenseTheCastleTakesTheFullDamageToo) {
    // The castle's place is given relative to the hero, not to the blast.
    struct Case {
        bool defense;
        float castleAt;
        bool castleHit;
    };
    // The blast stands 0.5 right of the hero: the castle is 1.29 or 1.31 from it.
    for (const Case c : {Case{true, 1.79f, true}, Case{true, 1.81f, false}, Case{false, 1.79f, false}}) {
        SCOPED_TRACE(testing::Message() << (c.defense ? "defense" : "campaign") << ", castle at " << c.castleAt);
        HeroDamageFixture stage(Loadout());
        Recorder links;
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        GameManager::isDefense = c.defense;
        const float x = AtZero(hero).x;
        engine::GameObject* castle = &links.MakeCastle(x + c.castleAt);
        // A type 1 blast reaches 1.3, so the castle 1.29 away is hit and the one 1.31 away is not.
        // The hero, 0.5 away, is within reach in all three cases, which shows that the blast did
        // go off when the castle is spared.
        Blast(1, {x + 0.5f, 0.f, 0.f});
        stage.Step();
        EXPECT_LT(hero.HealthMaxPlayer, 10000.f);
        ASSERT_EQ(links.castleHits.size(), c.castleHit ? 1u : 0u);
        if (c.castleHit) {
            EXPECT_EQ(links.castleHits[0].castle, castle);
            // The castle loses the plain damage with no spread, unlike the hero, for whom only
            // some loss is asked above.
            EXPECT_EQ(links.castleHits[0].damage, kDamage);
        }
        // The flag is static and outlives the stage, so it is put back for whatever runs next.
        GameManager::isDefense = false;
    }
}

TEST(ProjectileBlast, AShellBlastHitsEveryLiveListedEnemyWithinReachOnceAndNeverTheHero) {
    HeroDamageFixture stage(Loadout());
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    const float x = 5.f;
    Recorder::Enemy& nearLeft = links.MakeEnemy(x - 1.7f, "Near left");
    Recorder::Enemy& nearRight = links.MakeEnemy(x + 1.79f, "Near right");
    Recorder::Enemy& far = links.MakeEnemy(x + 1.8f, "Far");
    Recorder::Enemy& dead = links.MakeEnemy(x, "Dead");
    dead.dead = true;
    engine::GameObject* gone = links.MakeEnemy(x, "Gone").gameObject();
    for (Recorder::Enemy* e : {&nearLeft, &dead, &far, &nearRight})
        GameManager::AllEnemy.emplace_back(e->gameObject());
    // The list now reads near left, gone, dead, far, near right. The destroyed enemy and the dead
    // one both stand before the last live target, so a blast that stopped at either of them would
    // miss near right.
    GameManager::AllEnemy.emplace(GameManager::AllEnemy.begin() + 1, gone);
    engine::Destroy(gone);
    stage.Step();
    // The first hit takes its enemy out of the list while the blast walks it, as a split does.
    nearLeft.onHit = [&nearLeft] {
        // Erasing moves the later entries forward and invalidates iterators into the list, so the
        // blast must not depend on the list staying as it was. Near right still has to be hit, and
        // only once.
        std::erase_if(GameManager::AllEnemy, [&nearLeft](const auto& e) { return e.get() == nearLeft.gameObject(); });
    };
    Blast(Explode::kEnemyBlast, {x, -2.35f, 0.f});
    // The hero is put at the blast's own x, so his full health at the end comes from the blast's
    // type and not from distance. The enemies at 1.7 and 1.79 are within the reach, the one at 1.8
    // is not.
    hero.transform()->SetPosition({x, hero.transform()->position().y, 0.f});
    stage.Step();
    ASSERT_EQ(links.enemyHits.size(), 2u);
    EXPECT_EQ(links.enemyHits[0].enemy, nearLeft.gameObject());
    EXPECT_EQ(links.enemyHits[1].enemy, nearRight.gameObject());
    for (const EnemyHit& h : links.enemyHits) {
        EXPECT_EQ(h.damage, kDamage);
        EXPECT_EQ(h.wayMove, 20);
        EXPECT_FALSE(h.isG);
        EXPECT_FALSE(h.isSkill);
    }
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 10000.f);
}

TEST(ProjectileBlast, TheBlastTemplatesReachByTheirTypeAndGoAfterTheirFlash) {
    struct Case {
        const char* blast;
        float reach;
    };
    const Case cases[] = {{"ExplodeBoss1", 1.3f},   {"ExplodeBoss5", 1.3f},     {"ExplodeBoss7", 1.6f},
                          {"ExplodeEnemy12", 0.9f}, {"ExplodeBoomWater", 0.9f}, {"Explode2Enemy12", 1.6f}};
    for (const Case& c : cases) {
        // Each template is tried just inside its reach and exactly on it. For 1.3 that is 1.28,
        // which must hurt, and 1.3, which must not.
        for (const float dx : {c.reach - 0.02f, c.reach}) {
            SCOPED_TRACE(testing::Message() << c.blast << " at " << dx);
            HeroDamageFixture stage(Loadout());
            Recorder links;
            PlayerController& hero = stage.hero();
            Steady(hero, 10000.f);
            const engine::Vector3 at = AtZero(hero);
            engine::GameObject* go = engine::Instantiate(c.blast, {at.x + dx, -2.15f, 0.f});
            ASSERT_NE(go, nullptr);
            // The blast destroys itself during the steps below, so the weak reference is what may
            // be asked afterwards; the raw pointer may dangle by then.
            const engine::WeakRef<engine::GameObject> blast = go;
            go->GetComponent<Explode>()->dmg = kDamage;
            stage.Step();
            EXPECT_EQ(hero.HealthMaxPlayer < 10000.f, dx < c.reach);
            // Health is noted after the first strike, so the last check catches a second one
            // during the rest of the flash, whether or not the first one hit.
            const float after = hero.HealthMaxPlayer;
            stage.StepSeconds(0.6f);
            EXPECT_FALSE(blast) << "a blast removes itself";
            EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, after) << "and hurts once";
        }
    }
}

// The bursts are placed right on the hero, where a blast would hurt him most surely. They carry no
// Explode component, so they must vanish by themselves and leave his health as it was.
TEST(ProjectileBlast, TheBurstsOnlyShow) {
    for (const char* burst : {"ExplodeEnemy10", "ExplodeEnemy15"}) {
        SCOPED_TRACE(burst);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        engine::GameObject* go = engine::Instantiate(burst, hero.transform()->position());
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<Explode>(), nullptr);
        const engine::WeakRef<engine::GameObject> shown = go;
        stage.StepSeconds(0.5f);
        EXPECT_FALSE(shown);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 10000.f);
    }
}

} // namespace
