// Currency on the ground, in a bare world with a floor and a stand-in hero: coins bounce three times and fly to the
// hero, a coin that never lands still reaches it, loot rides a moving platform and stays in the play field, gems
// wait in their glow until the run halts, and diamonds fly to the counter and pay by their wave.
#include "support/ShellFixture.h"

#include "content/templates/LootTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/CoinDrop.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Throws loot templates into a small physics world and steps it frame by frame to check how each
// kind lands, flies and pays. LootWorld builds the floor and the hero, Throw creates a piece of
// loot and pushes it, and SecondsUntil steps until a condition holds and tells how long that took.
// The Pickups component on the hero records what touched him without destroying it, so a test can
// still inspect loot that has arrived. This constant is the height of the floor's top, where the
// hero's feet are too.
constexpr float kGroundY = -2.15f;

// What the hero's trigger touched, by tag.
class Pickups : public engine::Component {
  public:
    std::vector<std::string> tags;
    void OnTriggerEnter2D(engine::Collider2D* other) override { tags.push_back(other->gameObject()->tag()); }
};

class LootWorld : public shell_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        content::RegisterLootTemplates();
        // The box is 1 unit high, so its centre lies half a unit below kGroundY to put its top
        // exactly there.
        ground = Platform("Ground", {3.f, kGroundY - 0.5f, 0.f}, {80.f, 1.f});
        hero = GameObject::Create("Player");
        hero->SetTag("Player");
        hero->transform().SetPosition({8.f, kGroundY, 0.f});
        hero->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = hero->AddComponent<engine::BoxCollider2D>();
        // Half the height as offset puts the bottom of the box at the hero's position, his feet.
        // The box stays solid, so a trigger event needs the loot's own collider to be a trigger.
        box->SetSize({0.6f, 1.5f});
        box->SetOffset({0.f, 0.75f});
        pickups = hero->AddComponent<Pickups>();
    }

    static GameObject* Platform(const std::string& name, Vector3 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("Platform");
        go->SetLayer(engine::LayerMask::NameToLayer(content::kPlatformLayer));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // Thrown as an enemy throws it: one push of the body, over one fixed step.
    CoinDrop* Throw(const std::string& path, Vector3 at, Vector2 push = {0.f, 1.4f}, int value = 20) {
        GameObject* go = engine::Instantiate(path, at);
        EXPECT_NE(go, nullptr) << path;
        auto* drop = go->GetComponent<CoinDrop>();
        // Set before the next Step, so the coin's first frame already sees its value.
        drop->numberCoin = value;
        if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->AddForce(push * 250.f);
        return drop;
    }

    // Loot is solid while it bounces and turns its box into a trigger when it takes off, so this
    // flag marks the change.
    static bool TookOff(const CoinDrop& drop) { return drop.GetComponent<engine::BoxCollider2D>()->isTrigger(); }

    float DistanceToHero(const CoinDrop& drop) const {
        return Vector3::Distance(drop.transform()->position(), hero->transform().position());
    }

    // Steps until PRED holds; the game seconds it took, or a negative number when it did not within SECONDS.
    template <class Pred> float SecondsUntil(Pred pred, float seconds) {
        // The condition is tested before each step, so one that already holds gives 0. Callers
        // that accept this compare with GE 0, while GT 0 also demands that some time has passed.
        for (int frame = 0; frame <= static_cast<int>(seconds / kStep); ++frame) {
            if (pred()) return static_cast<float>(frame) * kStep;
            Step();
        }
        return -1.f;
    }

    GameObject* ground = nullptr;
    GameObject* hero = nullptr;
    Pickups* pickups = nullptr;
};

TEST_F(LootWorld, ACoinIsDrawnLargerTheMoreItIsWorth) {
    struct Case {
        const char* path;
        int value;
        float scale;
    };
    // The expected sizes follow 0.7 + value / 1000: 300 gives 0.7 + 0.3 = 1 and 1000 gives 1.7.
    // The gem follows the same rule.
    for (const Case& c : {Case{content::kCoinTemplate, 0, 0.7f}, Case{content::kCoinTemplate, 300, 1.f},
                          Case{content::kCoinTemplate, 1000, 1.7f}, Case{content::kGemTemplate, 300, 1.f}}) {
        CoinDrop* drop = Throw(c.path, {0.f, 0.f, 0.f}, {}, c.value);
        Step();
        EXPECT_NEAR(drop->transform()->localScale().x, c.scale, 1e-5f) << c.path << " worth " << c.value;
        EXPECT_NEAR(drop->transform()->localScale().y, c.scale, 1e-5f) << c.path << " worth " << c.value;
    }
}

TEST_F(LootWorld, ACoinBouncesThreeTimesThenJumpsToTheHeroAndIsTakenThere) {
    CoinDrop* coin = Throw(content::kCoinTemplate, {0.f, -1.f, 0.f});
    int counted = 0;
    const float tookOff = SecondsUntil(
        [&] {
            // Noted at each check, so after the loop it holds the count from the very frame in
            // which the coin took off.
            counted = coin->count;
            return TookOff(*coin);
        },
        4.5f);
    ASSERT_GT(tookOff, 0.f) << "the coin should take off on its own before 4.5 s";
    // A coin that has not finished its bounces leaves at 4.5 s anyway. Staying below 4.4 s shows
    // that the third bounce set this one off, not the wait.
    EXPECT_LT(tookOff, 4.4f);
    EXPECT_EQ(counted, 3);
    EXPECT_FALSE(coin->isComplete);
    EXPECT_EQ(coin->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.f);
    EXPECT_EQ(coin->transform()->parent(), &ground->transform()) << "bouncing coins ride on their ground";

    // The jump lasts 0.8 to 2 s; the coin then follows the hero.
    const float jump = SecondsUntil([&] { return coin->isComplete; }, 2.1f);
    EXPECT_GE(jump, 0.8f - kStep);
    EXPECT_LE(jump, 2.f + kStep);
    EXPECT_LT(DistanceToHero(*coin), 1.f);
    ASSERT_FALSE(pickups->tags.empty()) << "the hero's trigger never touched the coin";
    EXPECT_EQ(pickups->tags.front(), "Coin");
}

TEST_F(LootWorld, ABounceKicksTheCoinTheWayItsRandomDirectionSays) {
    for (const int direction : {0, 1}) {
        // Direction 0 starts at x = -3 and direction 1 at x = 3, which keeps the second coin apart
        // from the first, still present in the world.
        CoinDrop* coin = Throw(content::kCoinTemplate, {static_cast<float>(direction * 6 - 3), -1.f, 0.f});
        Step();
        // Written after the first frame, so nothing the coin sets up there replaces it, and before
        // the first landing, which reads it: 1 kicks left, 0 kicks right.
        coin->random = direction;
        ASSERT_GE(SecondsUntil([&] { return coin->count == 1; }, 3.f), 0.f);
        Step(3);
        const float vx = coin->GetComponent<engine::Rigidbody2D>()->velocity().x;
        if (direction == 1)
            EXPECT_LT(vx, -0.3f);
        else
            EXPECT_GT(vx, 0.3f);
    }
}

TEST_F(LootWorld, ACoinThatNeverLandsStillReachesTheHeroOnceItsWaitIsOver) {
    engine::Destroy(ground);
    CoinDrop* coin = Throw(content::kCoinTemplate, {0.f, 2.f, 0.f});
    const float tookOff = SecondsUntil([&] { return TookOff(*coin); }, 5.f);
    EXPECT_NEAR(tookOff, 4.5f, 2 * kStep);
    // Complete as soon as it takes off: without a landing there is no jump, and the coin goes
    // straight to following the hero.
    EXPECT_TRUE(coin->isComplete);
    EXPECT_EQ(coin->count, 0);
    // It fell about 200 units by then; at 8 units a second it is back in under 30 s, gravity no longer pulling it.
    const float back = SecondsUntil([&] { return DistanceToHero(*coin) < 1.f; }, 30.f);
    EXPECT_GT(back, 0.f) << "the coin still " << DistanceToHero(*coin) << " units away";
}

TEST_F(LootWorld, AFlyingCoinFollowsAMovingHeroAtEightUnitsASecond) {
    CoinDrop* coin = Throw(content::kCoinTemplate, {0.f, -1.f, 0.f});
    // 7 s covers the longest way here, 4.5 s of waiting plus a jump of 2 s.
    ASSERT_GE(SecondsUntil([&] { return coin->isComplete; }, 7.f), 0.f);
    // The coin is now within a unit or so of x = 8, so the hero's move opens a gap of about 18
    // units. At 8 units a second that takes some 2.25 s.
    hero->transform().SetPosition({-10.f, kGroundY, 0.f});
    Vector3 last = coin->transform()->position();
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const Vector3 now = coin->transform()->position();
        // The limit applies to each single frame, so a coin that jumps straight to the hero fails
        // here even though it would arrive.
        EXPECT_LE(Vector3::Distance(now, last), 8.f * kStep + 1e-4f) << "frame " << frame;
        last = now;
    }
    EXPECT_GT(SecondsUntil([&] { return DistanceToHero(*coin) < 1.f; }, 4.f), 0.f);
}

// How far a coin bouncing on a lift that moves at SPEED drifts from where it first landed on it, in a fresh world
// with the same seed: its own sideways kicks are the same whatever the lift does.
float DriftOnLift(float speed) {
    engine::World::Reset();
    GameManager::ResetToDefaults();
    // Seeded anew on each call, so that both runs draw the same random kicks and the speed of the
    // lift is their one difference.
    engine::Random::InitState(3);
    content::RegisterLootTemplates();
    GameObject* lift = GameObject::Create("Lift");
    lift->SetTag("Platform");
    lift->SetLayer(engine::LayerMask::NameToLayer(content::kPlatformLayer));
    lift->transform().SetPosition({-6.f, 0.f, 0.f});
    lift->AddComponent<engine::BoxCollider2D>()->SetSize({6.f, 0.4f});
    lift->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    GameObject* go = engine::Instantiate(content::kCoinTemplate, {-6.f, 0.5f, 0.f});
    auto* coin = go->GetComponent<CoinDrop>();
    constexpr float kStep = 1.f / 60.f;
    // Stops at the first landing. The cap of 120 frames keeps a coin that misses the lift from
    // looping forever, and the parent check below then fails.
    for (int frame = 0; frame < 120 && coin->count == 0; ++frame)
        engine::World::Current().Frame(kStep);
    EXPECT_EQ(coin->transform()->parent(), &lift->transform()) << "a coin rides on what it bounces on";
    // Measured relative to the lift, so the lift's own travel cancels out of the result.
    const float landed = coin->transform()->position().x - lift->transform().position().x;
    for (int frame = 0; frame < 45; ++frame) {
        // The lift moves before the frame runs, so the coin's physics sees the new place. Over 45
        // frames at 3 units a second this adds up to 3 * 45 / 60 = 2.25 units.
        lift->transform().Translate({speed * kStep, 0.f, 0.f});
        engine::World::Current().Frame(kStep);
    }
    // More than one bounce shows that the coin landed again while the lift was moving, so the ride
    // has to survive a bounce.
    EXPECT_GT(coin->count, 1);
    return coin->transform()->position().x - lift->transform().position().x - landed;
}

TEST(LootRide, ACoinOnAMovingPlatformRidesWithItWhileItBounces) {
    const float still = DriftOnLift(0.f);
    const float moving = DriftOnLift(3.f);
    // A coin that did not ride would fall behind by about the full 2.25 units, far outside the
    // 0.05 allowed.
    EXPECT_NEAR(moving, still, 0.05f) << "the lift moved 2.25 units under the coin";
    // This test has no fixture to tidy up after it, so it clears the world that DriftOnLift left
    // behind.
    engine::World::Reset();
}

TEST_F(LootWorld, LootPushedOutOfThePlayFieldIsHeldAtItsEdge) {
    struct Case {
        const char* path;
        float x;
        float held;
    };
    // The field reaches from x = -12 to x = 18. The cases at 19 and -13 lie just one unit outside,
    // the others far beyond.
    for (const Case& c : {Case{content::kCoinTemplate, 25.f, 18.f}, Case{content::kCoinTemplate, -20.f, -12.f},
                          Case{content::kGemTemplate, 19.f, 18.f}, Case{content::kItemDefTemplate, 30.f, 18.f},
                          Case{content::kItemDmgTemplate, -13.f, -12.f}}) {
        GameObject* loot = engine::Instantiate(c.path, {0.f, 0.f, 0.f});
        // One frame lets the loot start before it is moved. The next frame then has to bring it
        // back to the edge.
        Step();
        loot->transform().SetPosition({c.x, 0.f, 0.f});
        Step();
        EXPECT_FLOAT_EQ(loot->transform().position().x, c.held) << c.path << " pushed to " << c.x;
    }
}

TEST_F(LootWorld, OnlyCoinsAndMedalsFlyAtOnceGemsWaitInTheirGlowUntilTheRunHalts) {
    struct Case {
        const char* path;
        const char* tag;
        bool waits;
    };
    for (const Case& c : {Case{content::kCoinTemplate, "Coin", false}, Case{content::kMedalTemplate, "Medal", false},
                          Case{content::kGemTemplate, "Gem", true}}) {
        // The gem's round ends with the run halted, so each round sets the flag back and does not
        // depend on the order of the cases.
        GameManager::isStop = false;
        CoinDrop* drop = Throw(c.path, {0.f, -1.f, 0.f});
        EXPECT_EQ(drop->gameObject()->tag(), c.tag);
        ASSERT_GE(SecondsUntil([&] { return TookOff(*drop); }, 4.6f), 0.f) << c.path;
        Step(150);
        // Loot without a glow object counts as not glowing, like loot whose glow is switched off.
        const bool glowing = drop->Eff && drop->Eff->activeSelf();
        EXPECT_EQ(glowing, c.waits) << c.path;
        // One comparison covers both kinds: a waiting gem must be more than 4 units away, a coin
        // or medal must not be.
        EXPECT_EQ(DistanceToHero(*drop) > 4.f, c.waits) << c.path;
        if (!c.waits) continue;
        const Vector3 settled = drop->transform()->position();
        Step(120);
        // Compared exactly, so even a slow drift during the 120 frames fails the test.
        EXPECT_EQ(drop->transform()->position(), settled) << "a gem stays where it settled while the run goes on";
        GameManager::isStop = true;
        EXPECT_GT(SecondsUntil([&] { return DistanceToHero(*drop) < 1.f; }, 2.f), 0.f) << c.path;
    }
}

TEST_F(LootWorld, AGemStillBouncingWhenTheRunHaltsStillReachesTheHerosPickup) {
    CoinDrop* gem = Throw(content::kGemTemplate, {0.f, -1.f, 0.f});
    // The first bounce is the state that matters here: the gem is still solid, has not settled and
    // has two bounces to go.
    ASSERT_GE(SecondsUntil([&] { return gem->count == 1; }, 3.f), 0.f);
    GameManager::isStop = true;
    Step();
    // The hero's own box is solid, so without this change no trigger event would reach Pickups.
    // Both switches must happen within a single frame of the halt.
    EXPECT_TRUE(TookOff(*gem)) << "a solid gem would only bump into the hero";
    EXPECT_EQ(gem->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.f);
    ASSERT_GT(SecondsUntil([&] { return !pickups->tags.empty(); }, 2.f), 0.f)
        << "the hero's trigger never touched the gem";
    EXPECT_EQ(pickups->tags.front(), "Gem");
}

TEST(LootDiamond, PaysMoreTheLaterTheWaveItDroppedIn) {
    // Each pair of rows gives the first and the last wave of one band, so a limit off by one shows
    // up: 49 still pays 2 and 50 pays 4. The last band has no upper end, and 90000 still pays 80.
    const std::vector<std::pair<int, int>> table{{0, 1},     {9, 1},     {10, 2},    {49, 2},    {50, 4},    {199, 4},
                                                 {200, 8},   {499, 8},   {500, 15},  {999, 15},  {1000, 30}, {2999, 30},
                                                 {3000, 50}, {4999, 50}, {5000, 80}, {90000, 80}};
    for (const auto& [wave, diamonds] : table)
        EXPECT_EQ(CoinDrop::DiamondValue(wave), diamonds) << "wave " << wave;
}

TEST_F(LootWorld, ADiamondFliesToTheCounterAtEightUnitsASecondAndPaysThere) {
    GameObject* counter = GameObject::Create("DiamondCounter");
    counter->SetTag("pointDiamond");
    counter->transform().SetPosition({10.f, 3.f, 0.f});
    // The two waves lie on either side of the limit at 50, so the totals must be 102 and 104.
    for (const auto& [wave, diamonds] : {std::pair{49, 2}, std::pair{50, 4}}) {
        GameManager::totalDiamond = 100;
        CoinDrop* diamond = Throw(content::kDiamondTemplate, {2.f, 3.f, 0.f});
        // Set before the diamond's first frame, since the payment is worked out from this wave.
        diamond->countWave = wave;
        // The weak reference becomes empty once the diamond is destroyed, which is how the loop
        // below notices the arrival.
        const engine::WeakRef<GameObject> object = diamond->gameObject();
        const float arrived = SecondsUntil([&] { return !object; }, 2.f);
        EXPECT_NEAR(arrived, 1.f, 3 * kStep) << "8 units at 8 units a second";
        EXPECT_EQ(GameManager::totalDiamond, 100 + diamonds) << "wave " << wave;
    }
}

TEST_F(LootWorld, ADiamondWithNoCounterToFlyToStaysAndPaysNothing) {
    GameManager::totalDiamond = 7;
    CoinDrop* diamond = Throw(content::kDiamondTemplate, {2.f, 3.f, 0.f});
    Step(120);
    EXPECT_TRUE(diamond->alive());
    // The position is exact, so neither gravity nor a flight to some default point may move it.
    EXPECT_EQ(diamond->transform()->position(), (Vector3{2.f, 3.f, 0.f}));
    EXPECT_EQ(GameManager::totalDiamond, 7);
    EXPECT_TRUE(engine::Log::CapturedContains("pointDiamond"));
}

} // namespace
