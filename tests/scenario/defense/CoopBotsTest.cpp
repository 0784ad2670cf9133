// The co-op autoplay in a match of two games in lock-step over the in-memory hub, with the games' own fighters and
// the real co-op enemies: the fighter defends the castle, going for the enemy that strikes it before one that
// does not, and alone, after its partner left, it stands out past the castle's wall, keeps its bullets for what
// strikes the castle and holds the castle through a whole wave.
#include "support/CoopFixture.h"

#include "defense/EnemyPUN.h"
#include "defense/PlayerPUN.h"
#include "headless/CoopRun.h"
#include "hero/IconSkillController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/WeakRef.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::net::MemoryHub;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;

namespace {

// Both games on seasoned saves (level 120, the punch and the pistol at 20), met in one match on the hub.
struct BotMatch {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }, false, false, true};
    BotMatch() {
        p.peers.UseFrameClock(*hub);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] {
                GameManager::levelPlayer = 120;
                GameManager::levelWeapon[0] = 20;
                GameManager::levelGun[0] = 20;
                GameManager::idWp = 0;
                GameManager::idGun = 0;
            });
    }
};

float CastleX() { return CoopFixture::Castle().transform()->position().x; }

// A first-wave enemy of KIND (0 strikes within 1.2, 2 shoots from afar) made by the MASTER's world at X, set up on
// both clients (on the second one alone once the first has left).
int SpawnAt(CoopFixture& p, float x, const char* kind = "0", int master = 0) {
    const int id = p.Get(master, [x, kind] {
        engine::GameObject* go = RoomService::Get().InstantiateRoomObject(
            std::string(DefensePUN::kEnemyTemplate) + kind, {x, -2.05f, 0.f}, 0.f);
        const int view = go->GetComponent<engine::net::NetworkView>()->viewID();
        RoomService::Get().FindView(DefensePUN::kViewId)->RPC("SetEnemyProperties", RpcTarget::All, {view});
        return view;
    });
    EXPECT_TRUE(p.StepUntil([&] {
        return p.Get(1, [id] {
            engine::net::NetworkView* v = RoomService::Get().FindView(id);
            return v && v->gameObject()->GetComponent<EnemyPUN>()->setUp();
        });
    }));
    return id;
}

float HealthOf(int id) {
    engine::net::NetworkView* v = RoomService::Get().FindView(id);
    return v ? v->gameObject()->GetComponent<EnemyPUN>()->HealthMaxEnemy : 0.f;
}

// A match with the waves stopped and the field empty, the master's own fighter at X and the partner's at PARTNERX
// (callers keep it far from the enemy they spawn, so that the enemy aims at the master's fighter).
void EmptyFieldWithTheFightersAt(CoopFixture& p, float x, float partnerX) {
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(0, [] { return headless::CoopFighterBot::Own() != nullptr; }) &&
               p.Get(1, [] { return headless::CoopFighterBot::Own() != nullptr; });
    }));
    p.Run(0, [] {
        DefensePUN& match = CoopFixture::Match();
        match.CancelInvoke("SpawnEnemiesFromLeft");
        match.CancelInvoke("SpawnEnemiesFromRight");
    });
    p.Run(1, [partnerX] {
        engine::Transform* t = headless::CoopFighterBot::Own()->transform();
        t->SetPosition({partnerX, t->position().y, 0.f});
    });
    p.Run(0, [] {
        for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
            engine::Destroy(e->gameObject());
        GameManager::AllEnemy.clear();
    });
    p.Run(0, [x] {
        engine::Transform* t = headless::CoopFighterBot::Own()->transform();
        t->SetPosition({x, t->position().y, 0.f});
    });
    p.Step(30);
}

// The host leaves a started match, and the partner, the master alone, stands FROM the castle on an empty field
// with the waves stopped, HEALTH of its full health and POTIONS; CASTLE is where the castle stands.
void AloneOnAnEmptyField(CoopFixture& p, float from, float health, int potions, float& castle) {
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(0, [] { return headless::CoopFighterBot::Own() != nullptr; }) &&
               p.Get(1, [] { return headless::CoopFighterBot::Own() != nullptr; });
    }));
    p.Run(0, [] { engine::SceneManager::LoadScene("LoadingShop"); });
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(1, [] { return RoomService::Get().IsMasterClient() && !headless::CoopFighterBot::Partner(); });
    }));
    p.Step(5);
    castle = p.Get(1, CastleX);
    p.Run(1, [&] {
        DefensePUN& match = CoopFixture::Match();
        match.CancelInvoke("SpawnEnemiesFromLeft");
        match.CancelInvoke("SpawnEnemiesFromRight");
        for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
            engine::Destroy(e->gameObject());
        GameManager::AllEnemy.clear();
        GameManager::totalHP = potions;
        PlayerPUN* f = headless::CoopFighterBot::Own();
        f->HealthMaxPlayer = f->currentHealth * health;
        f->transform()->SetPosition({castle + from, f->transform()->position().y, 0.f});
    });
}

float OwnX() { return headless::CoopFighterBot::Own()->transform()->position().x; }
int OwnShots() { return headless::CoopFighterBot::Own()->shotsSpent; }

TEST(CoopBots, TheFighterGoesForTheEnemyStrikingTheCastleBeforeOneOnTheField) {
    // From the castle: where the fighter stands, where the striker, and where the other one, nearer the fighter.
    struct Case {
        const char* name;
        float fighter, striker, other;
    };
    for (const Case c :
         {Case{"striker on the left", 5.f, -1.5f, 7.f}, Case{"striker on the right", -5.f, 1.5f, -7.f}}) {
        SCOPED_TRACE(c.name);
        BotMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        // The waves are stopped: only the two enemies below are on the field.
        p.Run(0, [] {
            DefensePUN& match = CoopFixture::Match();
            match.CancelInvoke("SpawnEnemiesFromLeft");
            match.CancelInvoke("SpawnEnemiesFromRight");
        });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [] { return headless::CoopFighterBot::Own() != nullptr; }); }));
        p.Run(0, [] {
            for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                engine::Destroy(e->gameObject());
            GameManager::AllEnemy.clear();
        });
        const float castle = p.Get(0, CastleX);
        p.Run(0, [&] {
            engine::Transform* t = headless::CoopFighterBot::Own()->transform();
            t->SetPosition({castle + c.fighter, t->position().y, 0.f});
        });
        p.Step(2);
        const int striker = SpawnAt(p, castle + c.striker);
        const int other = SpawnAt(p, castle + c.other);
        const float full = p.Get(0, [striker] { return HealthOf(striker); });
        p.Run(0, [] { headless::StartCoop({headless::CoopRun::Role::Host, {}, true}, "", 0); });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [striker] { return HealthOf(striker); }) < full; }, 60 * 3));
        p.Run(0, [&] {
            EXPECT_EQ(HealthOf(other), full) << "the enemy on the field is left for later";
            const float x = headless::CoopFighterBot::Own()->transform()->position().x;
            EXPECT_LT(std::fabs(x - (castle + c.striker)), headless::CoopFighterBot::kStrikeReach + 0.2f);
        });
    }
}

// A shooter aims at the fighter once the fighter is the nearer: shots fired from inside the castle's wall would be
// caught by the castle. The fighter shoots from between the two, clear of the wall, and fists a shooter it is past.
TEST(CoopBots, TheFighterShootsAShooterFromClearOfTheCastleAndFistsOneItIsPast) {
    struct Case {
        const char* name;
        float fighter, shooter; // from the castle
        bool shoots;
    };
    for (const Case c : {Case{"at the castle, shooter on the left", 0.f, -6.f, true},
                         Case{"at the castle, shooter on the right", 0.f, 6.f, true},
                         Case{"past the shooter on the left", -9.f, -6.f, false},
                         Case{"past the shooter on the right", 9.f, 6.f, false}}) {
        SCOPED_TRACE(c.name);
        BotMatch m;
        CoopFixture& p = m.p;
        const float castle = 3.f;
        EmptyFieldWithTheFightersAt(p, castle + c.fighter, castle - c.shooter * 1.5f);
        ASSERT_FLOAT_EQ(p.Get(0, CastleX), castle);
        const int shooter = SpawnAt(p, castle + c.shooter, "2");
        const float full = p.Get(0, [shooter] { return HealthOf(shooter); });
        p.Run(0, [] { headless::StartCoop({headless::CoopRun::Role::Host, {}, true}, "", 0); });
        if (c.shoots) {
            ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, OwnShots) > 0; }, 60 * 4));
            const float from = p.Get(0, OwnX) - castle;
            EXPECT_GE(std::fabs(from), headless::CoopFighterBot::kClearOfCastle) << "it fired from " << from;
            EXPECT_EQ(from < 0.f, c.shooter < 0.f) << "it fired from the far side of the castle";
        } else {
            ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [shooter] { return HealthOf(shooter); }) < full; }, 60 * 8));
            EXPECT_EQ(p.Get(0, OwnShots), 0);
        }
    }
}

// A skill's button refuses a tap while it cools down, so the fighter presses each skill only once its button is
// ready again, however long the fight at hand lasts.
TEST(CoopBots, TheFighterPressesASkillOnlyOnceItsButtonIsReadyAgain) {
    BotMatch m;
    CoopFixture& p = m.p;
    const float castle = 3.f;
    EmptyFieldWithTheFightersAt(p, castle + 3.f, castle - 8.f);
    const int enemy = SpawnAt(p, castle + 4.f);
    // It outlasts the fight below on both clients.
    for (int w = 0; w < 2; ++w)
        p.Run(w, [enemy] {
            RoomService::Get().FindView(enemy)->gameObject()->GetComponent<EnemyPUN>()->HealthMaxEnemy = 1e12f;
        });
    p.Run(0, [] { headless::StartCoop({headless::CoopRun::Role::Host, {}, true}, "", 0); });
    const auto skill = [](int b) {
        const PlayerPUN* f = headless::CoopFighterBot::Own();
        return b == 0 ? f->isSkill1 : f->isSkill2;
    };
    const auto cooldown = [](int b) {
        const auto& go = headless::CoopFighterBot::Own()->allSkill[static_cast<std::size_t>(b)];
        return go->GetComponent<IconSkillController>()->timeCD;
    };
    std::array<std::vector<double>, 2> starts;
    std::array<bool, 2> was{false, false};
    for (int frame = 0; frame < 60 * 40; ++frame) {
        p.Step(1);
        for (int b = 0; b < 2; ++b) {
            const bool on = p.Get(0, [&] { return skill(b); });
            if (on && !was[b]) starts[b].push_back(p.Get(0, [] { return engine::Time::timeAsDouble; }));
            was[b] = on;
        }
    }
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE("skill " + std::to_string(b + 1));
        const float wait = p.Get(0, [&] { return cooldown(b); });
        ASSERT_GT(wait, 0.f);
        ASSERT_GE(starts[b].size(), 2u) << "the skill was used less than twice in 40 s";
        // The button's box comes back on at the last of its hundred cooldown steps, give or take one.
        for (std::size_t i = 1; i < starts[b].size(); ++i)
            EXPECT_GE(starts[b][i] - starts[b][i - 1], wait * 0.98f)
                << "pressed again " << starts[b][i] - starts[b][i - 1] << " s after its last use";
    }
}

// The host's player leaves as the second wave is announced; the partner, the master alone from then on, holds the
// castle through the third wave until the fourth is announced. Each match is played from its own random state: the
// given one, or the two worlds' states set from a number.
TEST(CoopBots, ALoneMasterHoldsTheCastleAfterTheHostLeaves) {
    for (const std::optional<std::uint32_t> seed : {std::optional<std::uint32_t>{}, {3u}, {16u}, {18u}, {65u}}) {
        SCOPED_TRACE(seed ? "seed " + std::to_string(*seed) : std::string("as started"));
        BotMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        p.Run(0, [seed] {
            if (seed) engine::Random::InitState(*seed * 2 + 1);
            headless::StartCoop({headless::CoopRun::Role::Host, 1, true}, "", 0);
        });
        p.Run(1, [seed] {
            if (seed) engine::Random::InitState(*seed * 2 + 2);
            headless::StartCoop({headless::CoopRun::Role::Join, 3, true}, "", 0);
        });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, headless::CoopDone); }, 60 * 120));
        p.Run(0, [] { engine::SceneManager::LoadScene("LoadingShop"); });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return CoopFixture::Match().checkLose; }); }, 60 * 400));
        p.Run(1, [] {
            EXPECT_TRUE(DefensePUN::tally.masterChanged);
            EXPECT_EQ(DefensePUN::tally.result, "waves");
            EXPECT_EQ(CoopFixture::Match().countWave, 3);
            EXPECT_GT(CoopFixture::Castle().curHpMax, 0.f);
        });
    }
}

// Alone, the fighter stands out on the side it holds, past the castle's wall, so that an enemy striking the wall turns
// on it, while its health and potion clearly outweigh the castle's; low and without a potion it strikes from where it
// stands, inside the wall.
TEST(CoopBots, ALoneFighterStandsOutPastTheWallWhileItsHealthOutweighsTheCastles) {
    struct Case {
        const char* name;
        float health; // share of its full health
        int potions;
        bool standsOut;
    };
    for (const Case c : {Case{"whole, with a potion", 1.f, 1, true}, Case{"low, no potion", 0.1f, 0, false}}) {
        SCOPED_TRACE(c.name);
        BotMatch m;
        CoopFixture& p = m.p;
        float castle = 0.f;
        AloneOnAnEmptyField(p, 0.3f, c.health, c.potions, castle);
        if (HasFatalFailure()) return;
        p.Step(2);
        // A striker at the castle's wall on the right, aiming at the castle.
        const int striker = SpawnAt(p, castle + 1.2f, "0", 1);
        p.Run(1, [] { headless::StartCoop({headless::CoopRun::Role::Join, {}, true}, "", 0); });
        const auto out = [&] { return p.Get(1, OwnX) - castle; };
        const auto aimsAtTheFighter = [&] {
            return p.Get(1, [striker] {
                const engine::GameObject* t =
                    RoomService::Get().FindView(striker)->gameObject()->GetComponent<EnemyPUN>()->_target.get();
                return t && t->GetComponentInParent<PlayerPUN>() != nullptr;
            });
        };
        if (c.standsOut) {
            ASSERT_TRUE(p.StepUntil([&] { return out() >= headless::CoopFighterBot::kGuardOut; }, 60 * 2))
                << "it stayed at " << out();
            EXPECT_TRUE(p.StepUntil(aimsAtTheFighter, 30)) << "the striker kept to the castle";
        } else {
            const float full = p.Get(1, [striker] { return HealthOf(striker); });
            ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [striker] { return HealthOf(striker); }) < full; }, 60 * 2));
            EXPECT_LT(out(), headless::CoopFighterBot::kGuardOut);
        }
    }
}

// A client whose room is gone has lost its match: its bot lets go of the joystick and presses nothing more (every
// press would be a call to a room that is not there), and the run says so once, however long its lose window stays.
TEST(CoopBots, AClientThatLostItsRoomStopsPressingAndSaysSoOnce) {
    BotMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(0, [] { return headless::CoopFighterBot::Own() != nullptr; }) &&
               p.Get(1, [] { return headless::CoopFighterBot::Own() != nullptr; });
    }));
    p.Run(0, [] { headless::StartCoop({headless::CoopRun::Role::Host, {}, true}, "", 0); });
    p.Run(1, [] { headless::StartCoop({headless::CoopRun::Role::Join, {}, true}, "", 0); });
    p.Step(60 * 2);
    // Without a room its fighter is no longer told apart as its own: it is kept from before.
    engine::WeakRef<engine::GameObject> own;
    p.Run(1, [&] { own = headless::CoopFighterBot::Own()->gameObject(); });
    const auto fighter = [&] { return own ? own->GetComponent<PlayerPUN>() : nullptr; };
    // On its way to an enemy, the joystick held.
    ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [&] { return fighter() && fighter()->Run >= 0; }); }, 60 * 20));
    p.Run(1, [] { engine::Log::StartCapture(); });
    m.hub->DropClient(2);
    ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return CoopFixture::Match().checkLose; }); }, 120));
    p.Step(30);
    ASSERT_NE(p.Get(1, fighter), nullptr);
    const float x = p.Get(1, [&] { return fighter()->transform()->position().x; });
    p.Step(60 * 6);
    p.Run(1, [&] {
        engine::Log::StopCapture();
        EXPECT_EQ(fighter()->Run, -1) << "the joystick is still held";
        EXPECT_FLOAT_EQ(fighter()->transform()->position().x, x) << "the fighter walked on";
        int refused = 0, told = 0;
        for (const engine::LogLine& line : engine::Log::Captured()) {
            if (line.text.find("needs a room") != std::string::npos) ++refused;
            if (line.text.find("co-op run: the room is gone") != std::string::npos) ++told;
        }
        EXPECT_EQ(refused, 0) << "a press went to a room that is gone";
        EXPECT_EQ(told, 1);
    });
}

// Alone, the fighter keeps its bullets for what wears the castle down: it shoots a shooter striking the castle from
// the other side, through the castle, and fists one that aims at itself rather than spend a bullet on it.
TEST(CoopBots, ALoneFighterShootsOnlyAtWhatStrikesTheCastle) {
    struct Case {
        const char* name;
        float fighter, shooter; // from the castle
        float health;           // share of its full health
        int potions;
        bool shoots;
    };
    for (const Case c : {Case{"a shooter striking the castle across it", 1.f, -6.f, 0.1f, 0, true},
                         Case{"a shooter aiming at the fighter", 3.f, 8.f, 1.f, 1, false}}) {
        SCOPED_TRACE(c.name);
        BotMatch m;
        CoopFixture& p = m.p;
        float castle = 0.f;
        AloneOnAnEmptyField(p, c.fighter, c.health, c.potions, castle);
        if (HasFatalFailure()) return;
        p.Step(2);
        ASSERT_GT(p.Get(1, [] { return headless::CoopFighterBot::Own()->countBullet; }), 0);
        const int shooter = SpawnAt(p, castle + c.shooter, "2", 1);
        const float full = p.Get(1, [shooter] { return HealthOf(shooter); });
        p.Run(1, [] { headless::StartCoop({headless::CoopRun::Role::Join, {}, true}, "", 0); });
        if (c.shoots) {
            ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, OwnShots) > 0; }, 60 * 4));
            EXPECT_GT(p.Get(1, OwnX), castle) << "it crossed the castle to shoot";
        } else {
            ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [shooter] { return HealthOf(shooter); }) < full; }, 60 * 15));
            EXPECT_EQ(p.Get(1, OwnShots), 0);
        }
    }
}

} // namespace
