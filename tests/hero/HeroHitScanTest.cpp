// The hero's melee scans over the enemy and column lists, against targets that write down what reaches
// them: the side and the strict reach by x only, the gun flag of each side, the status roll by weapon, the
// knock and pull, and entries that are destroyed, dead or killed while a scan walks the list.
#include "combat/ColumnTarget.h"
#include "combat/MeleeTarget.h"
#include "hero/HeroHitScans.h"
#include "hero/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <spdlog/fmt/fmt.h>
#include <string>
#include <vector>

namespace {

// A target that records instead of reacting: each call adds a line to log in the order it comes.
// It never dies by itself; dead changes only when a test sets it, and Dead() reports it to the
// scan.
class Target : public engine::Behaviour, public MeleeTarget {
  public:
    std::vector<std::string> log;
    bool dead = false;
    // Set on a hit: what the enemy's death would do to the list.
    std::function<void()> onHit;

    bool Dead() const override { return dead; }
    // The line is written before onHit runs, because onHit may change the enemy list. Damage comes
    // first, then wayMove, the gun flag and the skill flag, as in "hit 20 3 true true".
    void Hit_Player(const Hit& hit) override {
        log.push_back(fmt::format("hit {} {} {} {}", hit.damage, hit.wayMove, hit.isGun, hit.isSkill));
        if (onHit) onHit();
    }
    void Slow() override { log.push_back("Slow"); }
    void Fire(int dmg) override { log.push_back(fmt::format("Fire {}", dmg)); }
    void Ice() override { log.push_back("Ice"); }
    void Sock() override { log.push_back("Sock"); }
};

class Column : public engine::Behaviour, public ColumnTarget {
  public:
    std::vector<std::string> log;
    void getHit(bool isGun, bool isSkill) override { log.push_back(fmt::format("column {} {}", isGun, isSkill)); }
};

class HeroHitScan : public ::testing::Test {
  protected:
    // GameManager's lists and flags are static and would carry over from the test before. With
    // maxEff at 0 no status is rolled, so the logs hold plain hits unless a test raises it.
    void SetUp() override {
        GameManager::ResetToDefaults();
        engine::GameObject* go = engine::GameObject::Create("Hero");
        hero = go->AddComponent<PlayerController>();
        hero->maxEff = 0;
        hero->isGun = false;
    }

    // Enemies are listed in the order of the calls. Clearing AllEnemy later only takes them off
    // the list; the objects themselves have to be destroyed separately.
    Target& Enemy(float x, float y = -2.05f) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->transform().SetPosition({x, y, 0.f});
        GameManager::AllEnemy.emplace_back(go);
        return *go->AddComponent<Target>();
    }
    Column& AddColumn(float x) {
        engine::GameObject* go = engine::GameObject::Create("Column");
        go->transform().SetPosition({x, -1.5f, 0.f});
        GameManager::AllColumn.emplace_back(go);
        return *go->AddComponent<Column>();
    }
    void Face(bool right, float x = 0.f) {
        hero->isright = right;
        hero->transform()->SetPosition({x, -2.15f, 0.f});
    }
    static bool Hit(const Target& t) { return !t.log.empty(); }

    testing_support::Scenario world;
    PlayerController* hero = nullptr;
};

// Reach is strict: 2 is out, 1.999 is in. An enemy at the hero's own x counts as both ahead and
// behind when the hero faces right, and as neither when it faces left.
TEST_F(HeroHitScan, FrontAndBehindSidesByXOnlyWithAStrictReach) {
    struct Case {
        bool right;
        float x;
        bool front, behind;
    };
    const std::vector<Case> cases{
        {true, 0.f, true, true},       {false, 0.f, false, false}, {true, 1.f, true, false},
        {true, -1.f, false, true},     {false, -1.f, true, false}, {false, 1.f, false, true},
        {true, 2.f, false, false},     {true, -2.f, false, false}, {true, 1.999f, true, false},
        {false, -1.999f, true, false},
    };
    for (const Case& c : cases) {
        GameManager::AllEnemy.clear();
        Face(c.right);
        Target& front = Enemy(c.x);
        HeroHitScans::HitEnemyBefore(*hero, 2.f, 1, 10, false);
        EXPECT_EQ(Hit(front), c.front) << "right " << c.right << " x " << c.x;
        GameManager::AllEnemy.clear();
        Target& behind = Enemy(c.x);
        HeroHitScans::HitEnemyAfter(*hero, 2.f, 1, 10, false);
        EXPECT_EQ(Hit(behind), c.behind) << "right " << c.right << " x " << c.x;
    }
}

// The enemy 8 up is hit because only the gap in x counts. distance is written even for an entry
// that is not hit, so after the scan it holds the gap of the last one: 3 for the enemy at -3,
// which is behind and out of reach.
TEST_F(HeroHitScan, HeightIsNotLookedAtAndTheLastDistanceStays) {
    Face(true);
    Target& high = Enemy(1.f, 8.f);
    Enemy(-3.f);
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 7, false);
    EXPECT_EQ(high.log, (std::vector<std::string>{"hit 7 0 false false"}));
    EXPECT_FLOAT_EQ(hero->distance, 3.f);
}

// The front scan passes on the hero's isGun, the rear scan passes false even in gun stance.
// Damage, wayMove and the skill flag go through unchanged in both.
TEST_F(HeroHitScan, OnlyFrontHitsCarryTheGunFlag) {
    Face(true);
    hero->isGun = true;
    Target& ahead = Enemy(1.f);
    Target& back = Enemy(-1.f);
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 3, 20, true);
    HeroHitScans::HitEnemyAfter(*hero, 2.f, 3, 20, true);
    EXPECT_EQ(ahead.log, (std::vector<std::string>{"hit 20 3 true true"}));
    EXPECT_EQ(back.log, (std::vector<std::string>{"hit 20 3 false true"}));
}

// Unlike enemies, columns get the gun flag from the rear scan too. The skill flag differs between
// the two calls, so each log line tells which scan wrote it: the column at the hero's x is reached
// by both.
TEST_F(HeroHitScan, ColumnsAreHitOnTheSameSidesWithTheGunFlagBothWays) {
    Face(true);
    hero->isGun = true;
    Column& ahead = AddColumn(1.f);
    Column& here = AddColumn(0.f);
    Column& back = AddColumn(-1.f);
    Column& far = AddColumn(2.f);
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 5, false);
    HeroHitScans::HitEnemyAfter(*hero, 2.f, 0, 5, true);
    EXPECT_EQ(ahead.log, (std::vector<std::string>{"column true false"}));
    EXPECT_EQ(here.log, (std::vector<std::string>{"column true false", "column true true"}));
    EXPECT_EQ(back.log, (std::vector<std::string>{"column true true"}));
    EXPECT_TRUE(far.log.empty());
}

// The hit is reported first and the weapon's effect second. Fire carries damagePlayerWp, 77, and
// not the 5 of the hit. With maxEff at 100 the effect is expected on each hit, so the outcome does
// not hang on chance.
TEST_F(HeroHitScan, TheStatusRollCallsTheWeaponsEffect) {
    const std::vector<std::pair<int, std::string>> byWeapon{
        {0, ""},    {1, "Sock"}, {2, "Slow"}, {3, "Fire 77"}, {4, "Ice"},   {5, "Sock"},
        {6, "Ice"}, {7, "Sock"}, {8, "Slow"}, {9, "Ice"},     {10, "Sock"}, {11, "Slow"},
    };
    Face(true);
    hero->maxEff = 100;
    hero->damagePlayerWp = 77;
    for (const auto& [weapon, effect] : byWeapon) {
        GameManager::AllEnemy.clear();
        hero->idWp = weapon;
        Target& t = Enemy(1.f);
        HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 5, false);
        std::vector<std::string> expected{"hit 5 0 false false"};
        if (!effect.empty()) expected.push_back(effect);
        EXPECT_EQ(t.log, expected) << "weapon " << weapon;
    }
}

TEST_F(HeroHitScan, NoStatusRollInGunStanceDuringASkillOrWithoutAChance) {
    Face(true);
    hero->idWp = 1;
    hero->maxEff = 100;
    const std::vector<std::function<void()>> blockers{
        [&] { hero->isGun = true; },    [&] { hero->isSkill1 = true; }, [&] { hero->isSkill2 = true; },
        [&] { hero->isSkill3 = true; }, [&] { hero->maxEff = 0; },
    };
    for (std::size_t i = 0; i < blockers.size(); ++i) {
        GameManager::AllEnemy.clear();
        // Blockers change the shared hero, so the flags and maxEff go back to their starting
        // values each round and just one blocker is in force.
        hero->isGun = hero->isSkill1 = hero->isSkill2 = hero->isSkill3 = false;
        hero->maxEff = 100;
        blockers[i]();
        Target& t = Enemy(1.f);
        HeroHitScans::HitEnemyAfter(*hero, 2.f, 0, 5, false);
        HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 5, false);
        for (const std::string& line : t.log)
            EXPECT_EQ(line.rfind("hit", 0), 0u) << "blocker " << i;
    }
}

TEST_F(HeroHitScan, DestroyedAndDeadEntriesArePassedBy) {
    Face(true);
    Target& gone = Enemy(1.f);
    engine::GameObject* goneObject = gone.gameObject();
    Target& dead = Enemy(1.2f);
    dead.dead = true;
    Target& live = Enemy(1.4f);
    // The list still holds its entry after the object is destroyed, so the scan and the push both
    // have to step over a reference to nothing.
    engine::Destroy(goneObject);
    world.Step();
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 5, false);
    HeroHitScans::DayEnemy(*hero, 2.f, 1);
    EXPECT_TRUE(dead.log.empty());
    EXPECT_EQ(live.log, (std::vector<std::string>{"hit 5 0 false false"}));
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(dead.transform()->position().x, 1.2f);
    EXPECT_FLOAT_EQ(live.transform()->position().x, 2.4f);
}

// Taking the first entry out moves the others down one place; a walk by plain index would then
// jump over the second enemy. The child added during the scan must wait for the next one, so it
// sees only the 6.
TEST_F(HeroHitScan, AKillThatTakesItsEntryOutOfTheListSkipsNoNeighbour) {
    Face(true);
    Target& first = Enemy(0.5f);
    Target& second = Enemy(1.f);
    Target& third = Enemy(1.5f);
    Target* child = nullptr;
    // A split: the killed enemy leaves the list at once and its child is listed where it stood.
    first.onHit = [&] {
        first.dead = true;
        auto& list = GameManager::AllEnemy;
        list.erase(list.begin());
        child = &Enemy(0.5f);
    };
    second.onHit = [&] { second.dead = true; };
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 5, false);
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 6, false);
    EXPECT_EQ(first.log.size(), 1u);
    EXPECT_EQ(second.log.size(), 1u);
    EXPECT_EQ(third.log, (std::vector<std::string>{"hit 5 0 false false", "hit 6 0 false false"}));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->log, (std::vector<std::string>{"hit 6 0 false false"}));
}

// Type 0 gathers enemies ahead at 2.5 from the hero: 1 and 2 both end at 2.5, while 3 is out of
// reach. Type 1 moves each one unit further: 1 goes to 2 and 6 to 7. Enemies behind keep their
// place.
TEST_F(HeroHitScan, DayEnemyPullsToThePointAheadOrPushesOneUnitAway) {
    struct Case {
        bool right;
        int type;
        std::vector<float> from, to;
    };
    const std::vector<Case> cases{
        {true, 0, {1.f, 2.f, -1.f, 3.f}, {2.5f, 2.5f, -1.f, 3.f}},
        {false, 0, {-1.f, -2.f, 1.f}, {-2.5f, -2.5f, 1.f}},
        {true, 1, {1.f, 6.f, -1.f}, {2.f, 7.f, -1.f}},
        {false, 1, {-1.f, 1.f}, {-2.f, 1.f}},
    };
    for (const Case& c : cases) {
        GameManager::AllEnemy.clear();
        Face(c.right);
        std::vector<Target*> enemies;
        for (float x : c.from)
            enemies.push_back(&Enemy(x));
        HeroHitScans::DayEnemy(*hero, c.type == 0 ? 2.5f : 6.8f, c.type);
        // The move takes time: at 0.1 s it is unfinished, at 0.25 s each enemy has arrived. No hit
        // or status goes with it.
        world.StepSeconds(0.1f);
        EXPECT_NE(enemies[0]->transform()->position().x, c.to[0]) << "still under way";
        world.StepSeconds(0.15f);
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            EXPECT_NEAR(enemies[i]->transform()->position().x, c.to[i], 1e-4f) << "right " << c.right << " i " << i;
            EXPECT_TRUE(enemies[i]->log.empty());
        }
        for (Target* t : enemies)
            engine::Destroy(t->gameObject());
    }
}

// The second call at 2 s puts the end off from 3 s to 5 s. Still open at 4.9 s, the window is shut
// by 5.1 s.
TEST_F(HeroHitScan, TheAssasinWindowStaysOpenThreeSecondsAfterTheLatestCall) {
    HeroHitScans::DmgAfterCrit(*hero);
    EXPECT_TRUE(GameManager::isCR);
    world.StepSeconds(2.f);
    HeroHitScans::DmgAfterCrit(*hero);
    world.StepSeconds(2.9f);
    EXPECT_TRUE(GameManager::isCR);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(GameManager::isCR);
}

// The stray has no component the scan could hit. It comes first in the list, so the hit on the
// enemy after it shows that the walk goes on.
TEST_F(HeroHitScan, AnEntryThatIsNoEnemyIsLoggedAndPassedBy) {
    Face(true);
    engine::GameObject* stray = engine::GameObject::Create("Stray");
    stray->transform().SetPosition({1.f, 0.f, 0.f});
    GameManager::AllEnemy.emplace_back(stray);
    Target& t = Enemy(1.f);
    engine::Log::StartCapture();
    HeroHitScans::HitEnemyBefore(*hero, 2.f, 0, 5, false);
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("\"Stray\" is listed as an enemy"));
    EXPECT_EQ(t.log.size(), 1u);
}

} // namespace
