// Hits on the enemies of the real play scene, from the real hero: which kinds a melee hit, a gun hit, a burn
// tick or an indirect hit can hurt in a campaign stage and in a boss stage, with the blocked-hit spark, the
// shield sound and the share of the damage that kind 24 sends back; and the hero's scans on enemies that
// die under them.
#include "enemies/EnemyController.h"
#include "hero/HeroHitScans.h"
#include "platform/audio/AudioService.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "support/HeroFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::CountObjects;
using hero_testing::Gear;
using hero_testing::HeroFixture;

// These go into the enemy's own crrStage. The scene stays the same, so one stage can serve both
// the campaign and the boss checks.
constexpr int kCampaign = 3, kBossSolo = 163;

struct Hit {
    const char* name;
    // Melee and gun share way 0 and differ only in isG; burn and indirect hits are told apart by
    // way alone.
    int way;
    bool isG;
};
const std::vector<Hit> kHits{{"melee", 0, false}, {"gun", 0, true}, {"burn", 10, false}, {"indirect", 20, false}};

// One row per kind and hit: whether the enemy loses health, shows the spark, plays the shield sound and
// sends damage back to the hero, in a campaign stage and then in a boss stage.
struct Row {
    // This label only names the row in failure messages; typeOfEnemy picks the prefab, which lets
    // kind 35 appear both as up and as down.
    const char* kind;
    int typeOfEnemy;
    bool down;
    // Must equal a name in kHits, because the test looks the hit up by this text.
    const char* hit;
    bool hurt, spark, sound, reflect;
    // The boss stage has no columns for sound and reflection, since the test expects neither there
    // for any row.
    bool soloHurt, soloSpark;
};

// clang-format off
const std::vector<Row> kMatrix{
    {"ordinary", 0, false,  "melee",    true,  false, false, false,  true,  false},
    {"ordinary", 0, false,  "gun",      true,  false, false, false,  false, true},
    {"ordinary", 0, false,  "burn",     true,  false, false, false,  true,  false},
    {"ordinary", 0, false,  "indirect", true,  false, false, false,  true,  false},
    {"5",        5, false,  "melee",    true,  false, false, false,  true,  false},
    {"5",        5, false,  "gun",      false, true,  true,  false,  false, true},
    {"5",        5, false,  "burn",     true,  false, false, false,  true,  false},
    {"5",        5, false,  "indirect", true,  false, false, false,  true,  false},
    {"12",      12, false,  "melee",    true,  false, false, false,  true,  false},
    {"12",      12, false,  "gun",      false, false, false, false,  false, true},
    {"12",      12, false,  "burn",     true,  false, false, false,  true,  false},
    {"12",      12, false,  "indirect", true,  false, false, false,  true,  false},
    {"13",      13, false,  "melee",    false, false, false, false,  true,  false},
    {"13",      13, false,  "gun",      true,  false, false, false,  false, true},
    {"13",      13, false,  "burn",     false, false, false, false,  true,  false},
    {"13",      13, false,  "indirect", true,  false, false, false,  true,  false},
    {"15",      15, false,  "melee",    true,  false, false, false,  true,  false},
    {"15",      15, false,  "gun",      false, false, false, false,  false, true},
    {"15",      15, false,  "burn",     true,  false, false, false,  true,  false},
    {"15",      15, false,  "indirect", true,  false, false, false,  true,  false},
    {"24",      24, false,  "melee",    true,  false, false, true,   true,  false},
    {"24",      24, false,  "gun",      true,  false, false, false,  false, true},
    {"24",      24, false,  "burn",     true,  false, false, true,   true,  false},
    {"24",      24, false,  "indirect", true,  false, false, false,  true,  false},
    {"35 up",   35, false,  "melee",    false, false, false, false,  false, false},
    {"35 up",   35, false,  "gun",      false, false, false, false,  false, true},
    {"35 up",   35, false,  "burn",     false, false, false, false,  false, false},
    {"35 up",   35, false,  "indirect", true,  false, false, false,  true,  false},
    {"35 down", 35, true,   "melee",    true,  false, false, false,  true,  false},
    {"35 down", 35, true,   "gun",      true,  false, false, false,  false, true},
    {"35 down", 35, true,   "burn",     true,  false, false, false,  true,  false},
    {"35 down", 35, true,   "indirect", true,  false, false, false,  true,  false},
};
// clang-format on

class HeroHits : public ::testing::Test {
  protected:
    HeroHits() : stage([] { Gear(2, 0); }) {
        // The spark needs a prefab that can be instantiated. An empty one is enough, as the tests
        // only count sparks and read their transform; one already registered is kept.
        if (!engine::Resources::Exists("shield")) engine::Resources::Register("shield", [](engine::GameObject&) {});
    }

    // Puts a started enemy with 100000 health into the scene and into the hero's target list. The
    // fields are set after EnsureStarted so that start-up cannot overwrite them.
    EnemyController& Enemy(int kind, float x, int crrStage = kCampaign) {
        engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), {x, -2.05f, 0.f});
        EXPECT_NE(go, nullptr) << kind;
        auto* e = go->GetComponent<EnemyController>();
        e->EnsureStarted();
        GameManager::AllEnemy.emplace_back(go);
        e->isShield = e->isInstance = false;
        // HealthMaxEnemy is the value that hits lower, despite its name, and the tests read the
        // damage from it. HealthMaxPlayer plays the same part for the hero.
        e->HealthMaxEnemy = e->currentHealthMax = 100000.f;
        e->crrStage = crrStage;
        return *e;
    }
    // Counts over the whole recording, so callers compare the number before and after a hit.
    static int ShieldSounds() {
        int n = 0;
        for (const auto& sound : engine::AudioService::Current().Recorded())
            if (sound.clip == "Shield") ++n;
        return n;
    }

    // Googletest builds a new HeroHits for each test, so each one starts with a fresh play scene.
    HeroFixture stage;
};

// Runs 32 rows twice, 64 single hits on one shared hero. For example, a gun hit on kind 12 does
// nothing visible in the campaign, but shows a spark in a boss stage, where gun hits hurt no kind.
TEST_F(HeroHits, TheProtectionsOfTheKinds) {
    PlayerController& hero = stage.hero();
    for (const Row& row : kMatrix) {
        const Hit* hit = nullptr;
        for (const Hit& h : kHits)
            if (std::string(h.name) == row.hit) hit = &h;
        // Stops on a row whose hit name is not in kHits, before the null pointer is used below.
        ASSERT_NE(hit, nullptr);
        for (const bool solo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << row.kind << ", " << row.hit << (solo ? ", boss stage" : ""));
            // Health is refilled for every hit; otherwise the damage sent back by a kind 24 row
            // would make all later rows look reflected.
            hero.HealthMaxPlayer = hero.currentHealth = 5000.f;
            hero.isShield = false;
            // No frame is stepped between the hits, so earlier sparks may still be there. Only the
            // difference from this count belongs to the current hit.
            const int sparks = CountObjects("shield");
            const int sounds = ShieldSounds();
            EnemyController& e =
                Enemy(row.typeOfEnemy, hero.transform()->position().x + 2.f, solo ? kBossSolo : kCampaign);
            e.isDown = row.down;
            // 1000 is small against 100000 health, so the matrix tests hurt or not hurt rather
            // than death.
            e.Hit_Player(1000, hit->way, hit->isG, false);
            EXPECT_EQ(e.HealthMaxEnemy < 100000.f, solo ? row.soloHurt : row.hurt);
            EXPECT_EQ(CountObjects("shield") - sparks, (solo ? row.soloSpark : row.spark) ? 1 : 0);
            // The condition groups as (!solo && row.sound) ? 1 : 0, so a boss stage always expects
            // silence.
            EXPECT_EQ(ShieldSounds() - sounds, !solo && row.sound ? 1 : 0);
            // The hero's armour takes its share of what comes back.
            EXPECT_EQ(hero.HealthMaxPlayer < 5000.f, !solo && row.reflect);
            engine::Destroy(e.gameObject());
        }
    }
}

TEST_F(HeroHits, TheSparkShowsOnTheHerosSide) {
    PlayerController& hero = stage.hero();
    const float heroX = hero.transform()->position().x;
    for (const float side : {2.f, -2.f}) {
        // Kind 5 blocks gun hits in the campaign, the default stage here, which guarantees a spark
        // to look at.
        EnemyController& e = Enemy(5, heroX + side);
        e.Hit_Player(100, 0, true, false);
        engine::GameObject* spark = nullptr;
        for (const auto& go : engine::World::Current().objects())
            if (go->alive() && go->name() == "shield") spark = go.get();
        ASSERT_NE(spark, nullptr);
        // The spark sits 0.6 from the enemy towards the hero: an enemy at +2 gives +1.4 with scale
        // -1, one at -2 gives -1.4 with scale 1.
        EXPECT_FLOAT_EQ(spark->transform().position().x, heroX + side + (side > 0 ? -0.6f : 0.6f));
        EXPECT_FLOAT_EQ(spark->transform().localScale().x, side > 0 ? -1.f : 1.f);
        // The old spark has to go before the next side is tried, because the search above goes by
        // name and keeps the last live match.
        engine::Destroy(spark);
        engine::Destroy(e.gameObject());
        stage.Step();
    }
}

TEST_F(HeroHits, AKindTwentyFourSendsNothingBackForASkillHit) {
    PlayerController& hero = stage.hero();
    hero.HealthMaxPlayer = 5000.f;
    EnemyController& e = Enemy(24, hero.transform()->position().x + 1.f);
    // The last argument marks a skill hit. It is the only difference from the melee row of kind
    // 24, which does send damage back.
    e.Hit_Player(1000, 0, false, true);
    EXPECT_EQ(hero.HealthMaxPlayer, 5000.f);
    // With 10 health left the next 1000 hit kills, which shows that reflection does not depend on
    // the enemy surviving.
    e.HealthMaxEnemy = 10.f;
    e.Hit_Player(1000, 0, false, false);
    EXPECT_TRUE(e.isdeath);
    EXPECT_LT(hero.HealthMaxPlayer, 5000.f) << "the killing hit sends back too";
}

TEST_F(HeroHits, AScanThatKillsLeavesNoDanglingEntryAndTheNextScanPassesTheDead) {
    PlayerController& hero = stage.hero();
    hero.isright = true;
    hero.maxEff = 0;
    const float x = hero.transform()->position().x;
    // Both enemies stand within 2 to the right, the side the hero faces. The weak one is listed
    // first, so its death happens before the strong one is reached.
    EnemyController& weak = Enemy(0, x + 1.f);
    weak.HealthMaxEnemy = 5.f;
    EnemyController& strong = Enemy(0, x + 1.5f);
    HeroHitScans::HitEnemyBefore(hero, 2.f, 0, 100, false);
    EXPECT_TRUE(weak.isdeath);
    const float strongAfterOne = strong.HealthMaxEnemy;
    EXPECT_LT(strongAfterOne, 100000.f) << "the enemy behind the killed one is hit in the same pass";
    const float weakAfter = weak.HealthMaxEnemy;
    // The enemy is destroyed during the loop below, so the weak reference stands in for `weak`,
    // which must not be touched after that.
    const engine::WeakRef<EnemyController> dying(&weak);
    // The dead enemy fades and leaves the list; until then, and after, further swings pass it by.
    for (int i = 0; i < 6; ++i) {
        // Scanning before stepping makes the first pass meet the dead enemy while it is still
        // present. Six rounds of 0.5 s give it 3 s to disappear.
        HeroHitScans::HitEnemyBefore(hero, 2.f, 0, 100, false);
        if (const EnemyController* still = dying.get()) {
            EXPECT_TRUE(still->isdeath) << i;
            EXPECT_EQ(still->HealthMaxEnemy, weakAfter) << i;
        }
        stage.StepSeconds(0.5f);
    }
    EXPECT_FALSE(dying) << "faded and gone";
    // Shows that the later scans did land, so the dead enemy's unchanged health was not due to
    // swings that hit nothing.
    EXPECT_LT(strong.HealthMaxEnemy, strongAfterOne);
}

} // namespace
