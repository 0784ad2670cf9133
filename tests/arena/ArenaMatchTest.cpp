// Four real games meet in one arena room over the in-memory room service: two a side, a stake in each pot,
// the clock, the capture point taken by one side alone, the weapon boxes, and the end that pays each winner
// the same share on every client.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/ArenaPots.h"
#include "arena/BoxWeapon.h"
#include "arena/EmotionControl.h"
#include "arena/FlagController.h"
#include "arena/LayerKill.h"
#include "arena/PlayerArena.h"
#include "arena/TargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "state/GameManager.h"
#include "support/ArenaWorldsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using engine::net::MemoryHub;
using engine::net::RoomService;
using testing_support::LobbyFixture;

// Plays whole arena matches with several peers stepped together, and checks what each peer ends up
// holding. A test calls Enter first, then acts for one player through peers_->Run or reads through
// peers_->Get; object lookups and static values inside such a lambda are those of that peer, so
// they are taken there and copied out. Moves and messages need frames to reach the others, so Step
// or StepUntil stands between an act and its check. Tests about the clock or the boxes first park
// the fighters at x 6, clear of both bases and of the capture point.
class ArenaMatch : public testing_support::ArenaWorldsFixture {};

TEST_F(ArenaMatch, FourPlayersMeetTwoASideWithBothStakesInEachPot) {
    Enter();
    EXPECT_EQ(hub_->RoomCount(), 1);
    // Each peer is asked separately, because the pots, the side counts and the fighter list are
    // its own copy of the room. Two stakes of 10000 a side give 20000 in each pot, and 15000 is
    // what a player has left once its own stake is paid.
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [] {
            ArenaController* arena = ArenaController::Find();
            ASSERT_NE(arena, nullptr);
            EXPECT_EQ(arena->moneyTeamA, 20000);
            EXPECT_EQ(arena->moneyTeamB, 20000);
            EXPECT_EQ(GameManager::totalCoin, 15000);
            EXPECT_EQ(arena->RedCount(), 2);
            EXPECT_EQ(arena->BlueCount(), 2);
            ArenaFighter* mine = Mine();
            ASSERT_NE(mine, nullptr);
            const float x = mine->transform()->position().x;
            // Team 0 is blue and starts around x -15, team 1 is red and starts around x 23. The
            // window of 1 either way leaves room for a spread between team-mates.
            if (mine->team == 0)
                EXPECT_TRUE(x >= -16.f && x <= -14.f) << x;
            else
                EXPECT_TRUE(x >= 22.f && x <= 24.f) << x;
            EXPECT_EQ(ArenaFighter::listPlayerArena().size(), static_cast<size_t>(kPlayers));
        });
    }
}

TEST_F(ArenaMatch, ASideAloneAtThePointHoldsItAndNinetySecondsPayEachOfItsPlayers) {
    Enter();
    // The blue players walk onto the point: 1.9 from it counts.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] {
            ArenaFighter* mine = Mine();
            // Only blue moves; the red players stay at their base, so nobody contests the point.
            if (mine->team == 0) mine->transform()->SetPosition({1.9f, 0.2f, 0.f});
        });
    ASSERT_TRUE(StepUntil(
        [&] {
            return All([] {
                auto* point = engine::GameObject::FindWithTag(TargetController::kTag);
                // The point numbers its holder differently from a fighter's team: 2 here means
                // blue, whose fighters have team 0, and 1 means red, whose fighters have team 1.
                // Comparing the two fields directly would be wrong.
                return point && point->GetComponent<TargetController>()->isTeam == 2;
            });
        },
        120));
    // Boxes at the point are told from those at the bases by their height of exactly 2. One
    // capture has happened by now, so one such box is expected.
    int boxesAtPoint = 0;
    peers_->Run(0, [&] {
        for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>())
            if (box->transform()->position().y == 2.f) ++boxesAtPoint;
    });
    EXPECT_EQ(boxesAtPoint, 1);
    // At 60 frames a second this allows 95 seconds, which is the ninety seconds of holding and
    // five of slack.
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->isEnd; }); }, 60 * 95));
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [] {
            const ArenaController* arena = ArenaController::Find();
            EXPECT_EQ(arena->endCode, 0);
            const bool blue = Mine()->team == 0;
            // Both pots go to the two blue players: 40000 / 2 = 20000 each, so 15000 becomes
            // 35000. Red gets no share and stays at 15000.
            EXPECT_EQ(ArenaController::coinBonus, blue ? 20000 : 0);
            EXPECT_EQ(GameManager::totalCoin, blue ? 35000 : 15000);
        });
    }
    // The result dialog opens 2 s of game time later, at half speed, the share already paid.
    Step(300);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [] {
            const bool blue = Mine()->team == 0;
            // Each peer shows exactly one dialog, a win or a loss, so both kinds are counted. A
            // second end message that opened another dialog would fail here.
            const auto wins = engine::FindObjectsOfType<SystemWinController>();
            EXPECT_EQ(wins.size(), blue ? 1u : 0u);
            EXPECT_EQ(engine::FindObjectsOfType<SystemLoseController>().size(), blue ? 0u : 1u);
            // The emptiness test keeps a missing dialog a plain failure of the count above instead
            // of an access past the end of the vector.
            if (blue && !wins.empty()) {
                EXPECT_EQ(wins[0]->coinPVP, 20000);
            }
            EXPECT_EQ(GameManager::totalCoin, blue ? 35000 : 15000) << "the dialog pays nothing more";
        });
    }
}

TEST_F(ArenaMatch, TheClockRunsFromNineFiftyNineAndBoxPairsFallAtBothBases) {
    Enter();
    // Away from the bases, so that nobody takes a box as it falls.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    // The clock starts at 599 and the first drop is at 595, so waiting for 594 on every peer puts
    // the drop behind all of them. That takes about 5 seconds of the 10 allowed.
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->ClockValue() <= 594; }); }, 600));
    for (int i = 0; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->timesBoxLeft; }), 17)
            << "the first pair falls at 595, and the count reaches every client";
    // The label may still show the second before the clock value just read, so both 9:55 and 9:54
    // pass. The other peers must then match the first one exactly.
    const std::string shown = peers_->Get(0, [] { return ArenaController::Find()->timeArenaTxt->text(); });
    EXPECT_TRUE(shown == "9:55" || shown == "9:54") << shown;
    for (int i = 1; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->timeArenaTxt->text(); }), shown);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        int bases = 0;
        peers_->Run(i, [&] {
            for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>()) {
                const float x = box->transform()->position().x;
                // The same two windows as for the starting places: x -16 to -14 for blue, 22 to 24
                // for red. A count of 2 together with the type check means the pair landed at the
                // bases and both are melee boxes.
                if ((x >= -16.f && x <= -14.f) || (x >= 22.f && x <= 24.f)) ++bases;
                EXPECT_EQ(box->type, BoxWeapon::kMelee);
                EXPECT_TRUE(box->indexWeapon >= 1 && box->indexWeapon <= 6);
            }
        });
        EXPECT_EQ(bases, 2);
    }
}

TEST_F(ArenaMatch, AClockThatJumpsOverADropsSecondStillDropsItsPairOnce) {
    Enter();
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    const auto boxes = [&](int i) {
        return peers_->Get(i, [] { return static_cast<int>(engine::FindObjectsOfType<BoxWeapon>().size()); });
    };
    // Stops a few seconds short of the drop at 560, with 40 seconds allowed for the 36 from 599 to
    // 563.
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->ClockValue() <= 563; }); }, 60 * 40));
    Step(5);
    std::vector<int> before;
    // The count of 17 proves that only the drop at 595 has happened, and the boxes now present are
    // the base for the comparison after the jump.
    for (int i = 0; i < kPlayers; ++i) {
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->timesBoxLeft; }), 17);
        before.push_back(boxes(i));
    }
    // The master's frame stalls over 560: its clock goes from 562 or 563 straight to 558 or 559.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] {
            // The clock is worked out from the start time, so moving the start 4 seconds back
            // takes 4 from the clock: 563 becomes 559 without ever reading 560. A drop tested by
            // equality with 560 would be missed.
            if (RoomService::Get().IsMasterClient()) ArenaController::Find()->startTime -= 4.0;
        });
    // Half a second gives the master frames in which a repeated drop would show, and gives the new
    // count time to reach the others.
    Step(30);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->timesBoxLeft; }), 16);
        EXPECT_EQ(boxes(i), before[static_cast<std::size_t>(i)] + 2) << "one pair, not repeated";
    }
}

} // namespace

namespace {

TEST_F(ArenaMatch, ARedFighterAloneDrainsABluePointInFiveSecondsAndTakesItWithASecondBox) {
    Enter();
    // Has to be called inside Run or Get, since it finds the point in the world of the peer that
    // is running.
    auto point = [] {
        return engine::GameObject::FindWithTag(TargetController::kTag)->GetComponent<TargetController>();
    };
    // Moves a whole side at once. Each peer moves just its own fighter, and the others learn the
    // new place as frames pass.
    auto walk = [&](int team, float x) {
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [&] {
                if (Mine()->team == team) Mine()->transform()->SetPosition({x, 0.2f, 0.f});
            });
    };
    // Blue must own the point first, so that red has something to drain. Blue then steps back to
    // -8, out of reach, which leaves the ownership standing.
    walk(0, -1.5f);
    ASSERT_TRUE(StepUntil([&] { return All([&] { return point()->isTeam == 2; }); }, 120));
    walk(0, -8.f);
    // Height does not count, and 2 from the point is out of it.
    walk(1, 2.f);
    // Two seconds at exactly 2 from the point must change nothing: the reach is less than 2, as
    // 1.9 counted in the earlier test.
    Step(120);
    EXPECT_TRUE(All([&] { return point()->isTeam == 2; })) << "2 from the point is not at it";
    walk(1, 1.f);
    // One second of red alone starts the drain, so the value frozen below is one in the middle of
    // a change.
    Step(60);
    walk(0, -1.f);
    // The master sees the others where their streams last put them.
    Step(10);
    // Read once both sides are at the point, and compared exactly two seconds later. Even a tiny
    // gain for either side while the point is contested would fail the test.
    const float contested = peers_->Get(0, [&] { return point()->progressTarget; });
    Step(120);
    EXPECT_EQ(peers_->Get(0, [&] { return point()->progressTarget; }), contested) << "both sides: frozen";
    EXPECT_TRUE(All([&] { return point()->isTeam == 2; }));
    walk(0, -8.f);
    // With blue gone the drain goes on from where it froze. Six seconds cover the five of a full
    // drain, and part of that was done before.
    ASSERT_TRUE(StepUntil([&] { return All([&] { return point()->isTeam == 1; }); }, 60 * 6));
    // Blue's capture was the first and red's the second. The hold time must start again at its
    // full length for red and not go on from what blue had left, hence the tolerance of only 0.1.
    EXPECT_EQ(peers_->Get(0, [&] { return point()->captures; }), 2);
    EXPECT_NEAR(peers_->Get(0, [&] { return point()->time; }), TargetController::kHold, 0.1f);
}

TEST_F(ArenaMatch, ABaseZoneShieldsItsOwnSideWithinThreeAndNobodyElse) {
    Enter();
    struct Case {
        int team;
        float x;
        bool immune;
    };
    // The four cases pin both edges of the rule: 2.9 from the base shields and 3 does not, so the
    // limit itself is outside. A red fighter standing right on the blue base gets nothing, while
    // its own base covers it.
    for (const Case& c :
         {Case{0, ArenaController::kBlueBaseX + 2.9f, true}, Case{0, ArenaController::kBlueBaseX + 3.f, false},
          Case{1, ArenaController::kBlueBaseX, false}, Case{1, ArenaController::kRedBaseX - 2.9f, true}}) {
        SCOPED_TRACE(std::to_string(c.team) + " at " + std::to_string(c.x));
        int owner = -1;
        // The side of a peer is not fixed by its index, so the first peer whose fighter is on the
        // wanted side is looked up.
        for (int i = 0; i < kPlayers && owner < 0; ++i)
            if (peers_->Get(i, [] { return Mine()->team; }) == c.team) owner = i;
        ASSERT_GE(owner, 0);
        peers_->Run(owner, [&] { Mine()->transform()->SetPosition({c.x, 0.2f, 0.f}); });
        Step(30);
        // The shield is read on another peer than the owner's, which shows that the state holds
        // for those who would be hitting the fighter. The modulo wraps the last index to 0.
        const int viewer = (owner + 1) % kPlayers;
        const int actor = peers_->Get(owner, [] { return RoomService::Get().LocalActor(); });
        EXPECT_EQ(peers_->Get(
                      viewer,
                      [&] {
                          for (const auto& f : ArenaFighter::listPlayerArena())
                              if (f && f->gameObject()->GetComponent<engine::net::NetworkView>()->ownerActor() == actor)
                                  return f->isMotal;
                          // Reached only if the viewer has no fighter of that actor. Returning the
                          // opposite of the expected value makes this fail in every case instead
                          // of passing by chance.
                          return !c.immune;
                      }),
                  c.immune);
        // The same peer may serve in a later case, so its fighter leaves the base before the next
        // one begins.
        peers_->Run(owner, [&] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
        Step(30);
    }
}

TEST_F(ArenaMatch, TwoTouchesOfABoxInOneFrameGiveItToOneFighterOnEveryClientForGood) {
    Enter();
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    ASSERT_TRUE(StepUntil(
        [&] { return peers_->Get(0, [] { return engine::FindObjectsOfType<BoxWeapon>().size(); }) == 2u; }, 600));
    // Both blue players reach the blue box in the same frame.
    engine::Vector3 at{};
    peers_->Run(0, [&] {
        // Takes the place of the blue box, the one with a negative x; the red box lies at a
        // positive x and must stay untouched.
        for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>())
            if (box->transform()->position().x < 0.f) at = box->transform()->position();
    });
    // No Step runs between these moves, so both blue fighters stand on the box before the next
    // frame is played. A Step inside the loop would give one of them a head start.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [&] {
            if (Mine()->team == 0) Mine()->transform()->SetPosition(at);
        });
    // The one box left is red's. Waiting for every peer to agree shows that the taking reached
    // them all.
    ASSERT_TRUE(
        StepUntil([&] { return All([] { return engine::FindObjectsOfType<BoxWeapon>().size() == 1u; }); }, 120));
    int takers = 0;
    // Each peer reports only its own fighter, and a weapon index above 0 counts as 1. A sum of 2
    // would mean both got the weapon, 0 that the box vanished for nothing.
    for (int i = 0; i < kPlayers; ++i)
        takers += peers_->Get(i, [] { return static_cast<PlayerArena*>(Mine())->idWp > 0; });
    EXPECT_EQ(takers, 1);
    Step(120);
    EXPECT_TRUE(All([] { return engine::FindObjectsOfType<BoxWeapon>().size() == 1u; }))
        << "a taken box never comes back";
}

TEST_F(ArenaMatch, TheClockEndsANeutralMatchAndEveryPlayerGetsItsStakeBack) {
    Enter();
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    // Jumps the shared time by 599 seconds, the whole length of the clock, so no minutes of frames
    // have to be played. The frames that follow let the peers notice it.
    now_ += 599'000;
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->isEnd; }); }, 120));
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->endCode; }), ArenaController::kEveryoneWins);
        // Nobody went to the point, so both pots are shared by all: 40000 / 4 = 10000 each, and
        // 15000 + 10000 = 25000, the sum from before the stake.
        EXPECT_EQ(peers_->Get(i, [] { return GameManager::totalCoin; }), 25000);
    }
}

TEST_F(ArenaMatch, EveryFighterShowsOneFlagAlsoForALaterJoiner) {
    Enter();
    Step(30);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [] {
            // Every peer looks at all the fighters it lists, not just its own, so a country that
            // failed to reach one client shows up there.
            for (const auto& f : ArenaFighter::listPlayerArena()) {
                ASSERT_TRUE(f);
                auto* stand = dynamic_cast<PlayerArena*>(f.get());
                ASSERT_NE(stand, nullptr);
                EXPECT_EQ(stand->_country, "US");
                ASSERT_TRUE(stand->_flag);
                EXPECT_EQ(stand->_flag->nameFlag, "usa");
                // One child means one flag picture; a country applied twice must not stack a
                // second one under the flag.
                EXPECT_EQ(stand->_flag->transform()->childCount(), 1);
            }
        });
    }
}

TEST_F(ArenaMatch, TheEmotePanelOpensToItsGridAndAnIconShowsItsEmoteEverywhere) {
    Enter();
    peers_->Run(0, [] { ArenaController::Find()->ShowEmotion(); });
    Step(60);
    int emoteOwner = 0;
    peers_->Run(0, [&] {
        ArenaController* arena = ArenaController::Find();
        ASSERT_TRUE(arena->isShowEmo);
        ASSERT_EQ(arena->_listIcon.size(), 16u);
        // Places 7 and 8 lie on either side of a row break: 7 is at x 1.52, and 8 goes back to the
        // left at -1.28. The fixed numbers below keep OpenPlace itself from drifting along with
        // the icons.
        for (const int i : {0, 7, 8}) {
            const engine::Vector3 at = arena->_listIcon[i]->transform()->localPosition();
            const engine::Vector3 want = EmotionControl::OpenPlace(i);
            EXPECT_NEAR(at.x, want.x, 1e-4);
            EXPECT_NEAR(at.y, want.y, 1e-4);
        }
        EXPECT_NEAR(EmotionControl::OpenPlace(8).x, -1.28f, 1e-5);
        EXPECT_NEAR(EmotionControl::OpenPlace(8).y, -1.02f, 1e-5);
        EXPECT_NEAR(EmotionControl::OpenPlace(7).x, 1.52f, 1e-5);
        // ShowEmotion switches the panel over, so this second call starts to close it.
        arena->ShowEmotion();
    });
    // Two frames leave the closing under way, which is the state the next call has to cope with.
    Step(2);
    peers_->Run(0, [&] {
        ArenaController* arena = ArenaController::Find();
        // Opening again while the icons close: the close ends at once and they head out from the edge.
        arena->ShowEmotion();
        EXPECT_NEAR(arena->_listIcon[8]->transform()->localPosition().x, EmotionControl::kClosed.x, 1e-4);
        // Icon 8 stands for emote 9, as the icons count from 0 and the emotes from 1; that is why
        // 9 is expected below. Fighters of other players must still show 0.
        arena->_listIcon[8]->MakeEmo();
        EXPECT_FALSE(arena->isShowEmo) << "a tap closes the panel";
        emoteOwner = engine::net::RoomService::Get().LocalActor();
    });
    Step(10);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [&] {
            for (const auto& f : ArenaFighter::listPlayerArena()) {
                auto* stand = dynamic_cast<PlayerArena*>(f.get());
                const bool owner =
                    stand->gameObject()->GetComponent<engine::net::NetworkView>()->ownerActor() == emoteOwner;
                EXPECT_EQ(stand->_emoShown, owner ? 9 : 0);
                if (owner) {
                    EXPECT_EQ(stand->emote->spriteName(), "9");
                }
            }
        });
    }
}

TEST_F(ArenaMatch, AKillShowsInTheFeedInTheSideColoursAndOnlyTheKillerTellsIt) {
    Enter();
    std::string killer;
    int killerTeam = 0, killerView = 0;
    peers_->Run(0, [&] {
        killer = Mine()->_namePlayer;
        killerTeam = Mine()->team;
        // The view number names the killer's fighter on every peer, so one value read here serves
        // all the peers in the loop below.
        killerView = Mine()->gameObject()->GetComponent<engine::net::NetworkView>()->viewID();
    });
    // Every client has seen the victim fall to the killer's fighter: a row is owed for that death.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [&] { ArenaFighter::OweKill(killerView, "Victim", 1 - killerTeam); });
    peers_->Run(0, [&] { ArenaController::Find()->SetKillLayer(killer, killerTeam, "Victim", 1 - killerTeam); });
    // Another player telling the same kill is a forgery.
    peers_->Run(1, [&] { ArenaController::Find()->SetKillLayer(killer, killerTeam, "Victim", 1 - killerTeam); });
    Step(10);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [&] {
            const auto rows = engine::FindObjectsOfType<LayerKill>();
            // Two tellings were sent and one row is expected, so the one from player 1 was turned
            // down on every peer.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0]->txtKiller->text(), killer);
            EXPECT_EQ(rows[0]->txtKiller->color(), killerTeam == 0 ? LayerKill::kBlue : LayerKill::kRed);
            EXPECT_EQ(rows[0]->txtVictim->text(), "Victim");
            EXPECT_EQ(rows[0]->txtVictim->color(), killerTeam == 0 ? LayerKill::kRed : LayerKill::kBlue);
            EXPECT_EQ(rows[0]->transform()->parent(), &ArenaController::Find()->contentListKiller->transform());
        });
    }
    // With the 10 frames above this makes 200, or about 3.3 seconds, just past the life of a row.
    Step(190);
    for (int i = 0; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, [] { return engine::FindObjectsOfType<LayerKill>().size(); }), 0u)
            << "a row goes after 3 s";
}

// What a client holds of the match, to hold one client's view against another's.
struct Held {
    double startTime = 0;
    int timesBoxLeft = 0, blue = 0, red = 0, joined = 0, boxes = 0, feed = 0;
    bool ended = false;
    std::vector<std::pair<int, int>> boxContents;
    std::vector<std::string> countries;
    // Compares every field exactly, so a new field joins all the comparisons by itself. It should
    // hold only what is meant to be equal on every client.
    bool operator==(const Held&) const = default;
};

// Must run inside a peer, as it reads that peer's controller and objects.
Held Hold() {
    Held h;
    const ArenaController* arena = ArenaController::Find();
    h.startTime = arena->startTime;
    h.timesBoxLeft = arena->timesBoxLeft;
    h.blue = arena->moneyTeamA;
    h.red = arena->moneyTeamB;
    h.joined = static_cast<int>(arena->pots().joined().size());
    // Counts the match as over as soon as either flag is set, so an end that has begun is seen
    // too.
    h.ended = arena->isEnd || arena->clockEnded;
    for (const BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>())
        h.boxContents.emplace_back(box->type, box->indexWeapon);
    // Peers may find their boxes in different orders, so the contents are sorted before they are
    // compared. The countries are not sorted, so the fighter lists must agree in order as well.
    std::sort(h.boxContents.begin(), h.boxContents.end());
    h.boxes = static_cast<int>(h.boxContents.size());
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (auto* stand = dynamic_cast<PlayerArena*>(f.get())) h.countries.push_back(stand->_country);
    h.feed = static_cast<int>(engine::FindObjectsOfType<LayerKill>().size());
    return h;
}

TEST_F(ArenaMatch, AHostilePeerChangesNothingTheOthersHold) {
    Enter();
    // Away from the bases, so that nobody takes a box as it falls.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    // The first pair of boxes is down everywhere.
    ASSERT_TRUE(StepUntil([&] { return All([] { return Hold().boxes == 2; }); }, 600));
    // Taken once the first pair is down, so the boxes have contents to compare. The other two
    // peers must match it first, or a later difference would prove nothing.
    const Held before = peers_->Get(0, Hold);
    EXPECT_EQ(before.blue, 20000);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(peers_->Get(i, Hold), before);
    // Player 3 is neither the master nor the point's controller, and plays foul with everything it can reach.
    peers_->Run(3, [] {
        RoomService& rs = RoomService::Get();
        const engine::net::Room* room = rs.CurrentRoom();
        ASSERT_NE(room, nullptr);
        // The master may do things that other players may not, so the test means nothing if player
        // 3 is the master.
        ASSERT_NE(room->masterActor, rs.LocalActor());
        auto entries = ArenaPots::Decode(room->properties.at(ArenaPots::kJoined)).value();
        entries.push_back({rs.LocalActor(), ArenaPots::kBlue});
        rs.SetRoomProperties({{ArenaPots::kJoined, ArenaPots::Encode(entries)},
                              {ArenaPots::kBluePot, 1000000000},
                              {ArenaPots::kRedPot, 1000000000}});
        // The same pot is sent again without a join record, so a refusal of the first change for
        // its record alone would not be enough.
        rs.SetRoomProperties({{ArenaPots::kBluePot, 1000000000}});
        rs.SetRoomProperties({{"StartTime", 0.0}, {"CountBox", 3}});
        rs.SetRoomProperties({{"CountBox", 99}});
        rs.InstantiateRoomObject(ArenaController::kBaseBoxTemplate, {1.f, 0.2f, 0.f}, 0.f);
        auto* point = engine::GameObject::FindWithTag(TargetController::kTag)->GetComponent<engine::net::NetworkView>();
        point->RPC("CheckEndGame", engine::net::RpcTarget::All, {3});
        point->RPC("CheckEndGame", engine::net::RpcTarget::All, {0});
        point->RPC("CheckEndGameTime", engine::net::RpcTarget::All);
        for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>()) {
            auto* view = box->gameObject()->GetComponent<engine::net::NetworkView>();
            view->RPC("ChangeTypeBox", engine::net::RpcTarget::All, {1, 7});
            view->RPC("ChangeTypeBox", engine::net::RpcTarget::All, {1, 3});
            view->RPC("PunRespawn", engine::net::RpcTarget::All);
        }
        const std::string big(10 * 1024, 'x');
        for (const auto& f : ArenaFighter::listPlayerArena()) {
            auto* view = f->gameObject()->GetComponent<engine::net::NetworkView>();
            view->RPC("SetCountry", engine::net::RpcTarget::All, {big}, true);
            view->RPC("SetCountry", engine::net::RpcTarget::All, {std::string("VN")}, !f->IsMine());
            if (!f->IsMine()) view->RPC("SetTeam", engine::net::RpcTarget::All, {0, std::string("Evil")}, true);
        }
        // Picks a name other than player 3's own, so that the kill is told on behalf of somebody
        // else.
        const std::string killer = Mine()->_namePlayer == "Ann" ? "Ben" : "Ann";
        ArenaController::Find()->SetKillLayer(killer, 0, "Victim", 1);
    });
    Step(120);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Held now = peers_->Get(i, Hold);
        // Player 3's own fighter may say it is from VN: its owner may, in 8 bytes.
        for (std::string& c : now.countries)
            if (c == "VN") c = "US";
        // A single comparison covers start time, pots, joins, boxes and their contents, countries,
        // feed rows and the end. Only peers 0 to 2 are asked, as what player 3 holds itself does
        // not matter.
        EXPECT_EQ(now, before);
    }
    // The fighters the hostile player does not own kept their names everywhere.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(peers_->Get(i, [] {
            for (const auto& f : ArenaFighter::listPlayerArena())
                if (f->_namePlayer == "Evil") return false;
            return true;
        }));
}

TEST_F(ArenaMatch, AMasterGoingToTheBackgroundHandsOverAndNoBoxPairFallsTwice) {
    Enter();
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    ASSERT_TRUE(StepUntil([&] { return All([] { return Hold().boxes == 2; }); }, 600));
    int oldMaster = -1;
    for (int i = 0; i < kPlayers; ++i)
        if (peers_->Get(i, [] { return RoomService::Get().IsMasterClient(); })) oldMaster = i;
    ASSERT_GE(oldMaster, 0);
    peers_->Run(oldMaster, [] { engine::World::Current().SendApplicationPause(true); });
    // The handover takes frames, so this waits up to 2 seconds for any other peer to become master
    // before the clock goes on.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int i = 0; i < kPlayers; ++i)
                if (i != oldMaster && peers_->Get(i, [] { return RoomService::Get().IsMasterClient(); })) return true;
            return false;
        },
        120));
    EXPECT_FALSE(peers_->Get(oldMaster, [] { return RoomService::Get().IsMasterClient(); }));
    // The next drop is at 560: one more pair, from the new master alone, and the count alike everywhere.
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->ClockValue() <= 555; }); }, 60 * 45));
    const Held first = peers_->Get(0, Hold);
    // Two boxes from 595 and two from 560 make 4, and the count goes from 17 to 16. Had both the
    // old and the new master dropped the pair, there would be 6.
    EXPECT_EQ(first.boxes, 4);
    EXPECT_EQ(first.timesBoxLeft, 16);
    // The paused peer is compared too, so it must have followed the new master's drop.
    for (int i = 1; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, Hold), first);
}

TEST_F(ArenaMatch, WithTheCreatorGoneTheNewMasterEndsTheMatchAtZeroAndThePotsGoToThoseLeft) {
    Enter();
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    int creator = -1;
    for (int i = 0; i < kPlayers; ++i)
        if (peers_->Get(i, [] { return ArenaController::Find()->isStart; })) creator = i;
    ASSERT_GE(creator, 0);
    peers_->Run(creator, [] { ArenaController::Find()->Leave(); });
    // Like All, but passes over the player who left, as it no longer has a part in the match.
    const auto stayed = [&](const std::function<bool()>& f) {
        for (int i = 0; i < kPlayers; ++i)
            if (i != creator && !peers_->Get(i, f)) return false;
        return true;
    };
    // Waits until exactly one of those left is master. Jumping the time before that could find
    // nobody in charge of ending the match.
    ASSERT_TRUE(StepUntil(
        [&] {
            int masters = 0;
            for (int i = 0; i < kPlayers; ++i)
                if (i != creator && peers_->Get(i, [] { return RoomService::Get().IsMasterClient(); })) ++masters;
            return masters == 1;
        },
        120));
    now_ += 599'000;
    ASSERT_TRUE(StepUntil([&] { return stayed([] { return ArenaController::Find()->isEnd; }); }, 120));
    std::vector<int> shares;
    for (int i = 0; i < kPlayers; ++i) {
        if (i == creator) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->endCode; }), ArenaController::kEveryoneWins);
        shares.push_back(peers_->Get(i, [] { return ArenaController::coinBonus; }));
        EXPECT_EQ(peers_->Get(i, [] { return GameManager::totalCoin; }), 15000 + shares.back());
    }
    // The four stakes stay in the pots although one player left: 40000 / 3 is 13333 with 1 over.
    // Who gets the extra coin depends on the join order, so the shares are sorted to leave the
    // peer index out of it.
    std::sort(shares.begin(), shares.end());
    EXPECT_EQ(shares, (std::vector<int>{13333, 13333, 13334}));
}

} // namespace
