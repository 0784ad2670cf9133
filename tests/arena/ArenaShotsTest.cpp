// The arena fighters' shots and skill objects on four games in one room: the owner's client makes one network
// object per shot, every client sees it with the same damage, launch and look, and only the owner's copy hurts
// the first opponent it touches; the peers' shots, streams and calls that break the rules change nothing.
#include "arena/ArenaController.h"
#include "arena/ArenaShotLaunch.h"
#include "arena/PlayerArena.h"
#include "arena/PlayerArenaShots.h"
#include "arena/TargetController.h"
#include "combat/BulletController.h"
#include "hero/CompleteAnim.h"
#include "hero/ShieldSkillController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Sprite.h"
#include "support/ArenaWorldsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::net::NetArgs;
using engine::net::NetworkView;
using engine::net::RoomService;
using engine::net::RpcTarget;

// A test places the fighters, arms one with FixWeapon on its owner's game, raises an animation
// event through ActiveSkill, steps some frames and then compares what the four games hold.
// ObjectsOf turns the network objects of one player into plain Seen records sorted by view id, so
// the same index means the same shot in every game. Damage is judged through the health on each
// copy. The helpers take player indices and translate them to room actor numbers through actors_,
// which SetUp fills once all fighters are present.
const std::vector<std::string> kNames{"Anna", "Bert", "Cira", "Dena"};
constexpr int kGunDamage[] = {148, 195, 200, 1350, 270, 310, 285};

// Looks in the fighter list of the game that is running. Null means that this game has no such
// fighter yet, which is what SetUp waits on.
PlayerArena* Copy(const std::string& name) {
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (f && f->_namePlayer == name) return dynamic_cast<PlayerArena*>(f.get());
    return nullptr;
}
PlayerArena* Own() { return dynamic_cast<PlayerArena*>(ArenaFighter::Local()); }

// What one client sees of a network object.
struct Seen {
    // The template name without the arena prefix, for example "bullet1".
    std::string name;
    // A damage or type of -1 stays when the object carries neither a BulletController nor a
    // CompleteAnim.
    int viewId = 0, damage = -1, type = -1;
    bool effect = false; // its damage is its owner's copy's alone
    engine::Vector2 force{};
    // A negative scaleX means the look is mirrored. Alpha stays 1 for an object without a sprite.
    float x = 0.f, y = 0.f, scaleX = 1.f, rotation = 0.f, alpha = 1.f;
};

// On the calling world: the arena objects that the player ACTOR made, in the order they were made.
std::vector<Seen> ObjectsOf(int actor, const std::string& only = {}) {
    std::vector<Seen> out;
    for (NetworkView* v : engine::World::Current().FindObjectsOfType<NetworkView>()) {
        // Scene objects, other players' objects and network objects that are not arena shots all
        // drop out here.
        if (!v->instantiated || v->ownerActor() != actor || !v->templateName.starts_with(PlayerArenaShots::kPrefix))
            continue;
        engine::GameObject* go = v->gameObject();
        if (!go || !go->alive()) continue;
        Seen s;
        s.name = v->templateName.substr(std::string(PlayerArenaShots::kPrefix).size());
        // The filter compares the stripped name, so callers pass "bullet1" without the prefix; an
        // empty filter keeps everything.
        if (!only.empty() && s.name != only) continue;
        s.viewId = v->viewID();
        // A shot is looked for first, and an effect only when there is none. The difference
        // matters to the tests, since an effect's damage is checked on its owner's game alone.
        if (auto* shot = go->GetComponent<BulletController>()) {
            s.damage = shot->damageBullet;
            s.type = shot->type;
        } else if (auto* effect = go->GetComponent<CompleteAnim>()) {
            s.damage = effect->damage;
            s.type = effect->type;
            s.effect = true;
        }
        if (auto* launch = go->GetComponent<ArenaShotLaunch>()) s.force = launch->force;
        s.x = go->transform().position().x;
        s.y = go->transform().position().y;
        s.scaleX = go->transform().localScale().x;
        s.rotation = go->transform().rotation();
        if (auto* sprite = go->GetComponent<engine::Sprite>()) s.alpha = sprite->color().a;
        out.push_back(s);
    }
    // The search promises no order, and tests index into the result: pellet k of the fan or step i
    // of a marching skill must be the same object in each game.
    std::sort(out.begin(), out.end(), [](const Seen& a, const Seen& b) { return a.viewId < b.viewId; });
    return out;
}

// Adds placing, arming and event helpers to the four-game fixture, along with the team and actor
// number of each player.
class ArenaShotWorlds : public testing_support::ArenaWorldsFixture {
  protected:
    void SetUp() override {
        Enter();
        ASSERT_TRUE(StepUntil(
            [&] {
                return All([] {
                    for (const std::string& n : kNames)
                        if (!Copy(n)) return false;
                    return true;
                });
            },
            120));
        for (int i = 0; i < kPlayers; ++i) {
            teams_.push_back(peers_->Get(i, [] { return Own()->team; }));
            // Actor numbers come from the room and need not equal the player index, so they are
            // asked for and stored.
            actors_.push_back(peers_->Get(i, [] { return RoomService::Get().LocalActor(); }));
        }
        // Apart, so that nothing stands where a shot flies unless a test puts it there.
        Place({0.f, 14.f, 17.f, -9.f});
    }
    // Needs one x for each player. Every owner moves its own fighter, then 12 frames let the other
    // copies follow; shots already in flight keep flying during them.
    void Place(const std::vector<float>& xs) {
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [x = xs[static_cast<size_t>(i)]] { Own()->transform()->SetPosition({x, 0.2f, 0.f}); });
        Step(12);
    }
    int Opponent(int i) const {
        for (int j = 0; j < kPlayers; ++j)
            if (teams_[j] != teams_[i]) return j;
        return -1;
    }
    // The other player on the same side, or -1 if there is none. With teams {0, 1, 1, 0}, Mate(0)
    // is 3.
    int Mate(int i) const {
        for (int j = 0; j < kPlayers; ++j)
            if (j != i && teams_[j] == teams_[i]) return j;
        return -1;
    }
    // Player P takes the weapon (type 0) or gun (type 1) on every copy.
    void Arm(int p, int type, int index) {
        // Called on the owner alone; the 4 frames carry the change to the other copies.
        peers_->Run(p, [&] { Own()->FixWeapon(type, index); });
        Step(4);
    }
    // The animation event on every copy of player P's fighter in the same frame, as each client's skeleton
    // raises it; SET prepares each copy first.
    template <class F> void Event(int p, const std::string& event, const std::string& animation, F&& set) {
        // No frame passes between the four calls, so all copies raise the event at the same
        // moment. Since each game gets the event, a count of one shot afterwards shows that the
        // copies of the other games make none.
        for (int w = 0; w < kPlayers; ++w)
            peers_->Run(w, [&] {
                PlayerArena* f = Copy(kNames[p]);
                set(*f);
                f->ActiveSkill(event, animation);
            });
    }
    // WORLD is the game that looks and P the player whose objects are wanted.
    std::vector<Seen> On(int world, int p, const std::string& only = {}) {
        return peers_->Get(world, [&] { return ObjectsOf(actors_[p], only); });
    }
    float HealthOn(int world, int p) {
        // HealthMaxPlayer is the figure that hits lower, despite its name.
        return peers_->Get(world, [&] { return Copy(kNames[p])->HealthMaxPlayer; });
    }
    std::vector<int> teams_, actors_;
};

TEST_F(ArenaShotWorlds, EachGunFiresOneNetworkShotPerShotThatEveryClientSeesAlike) {
    struct Case {
        int gun;
        const char* animation;
        const char* name;
        int count, damage, type;
    };
    // Gun 6 appears twice because its animation decides what it makes: "attack1" gives the note,
    // an empty name the held beam. The beam expects -1 for damage and type, the values Seen starts
    // with. Gun 4's 135 is what each beat of its laser deals.
    const std::vector<Case> cases{
        {0, "", "bullet1", 1, 148, 0},      {1, "", "bullet1", 1, 195, 1},     {3, "", "bullet2", 1, 1350, 3},
        {4, "", "bulletlaze", 1, 135, 0},   {5, "", "bulletRMlv1", 1, 310, 0}, {6, "attack1", "bullet1", 1, 285, 3},
        {6, "", "musicAttack2", 1, -1, -1},
    };
    for (const bool right : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " gun " + std::to_string(c.gun) + (right ? " right" : " left"));
            Arm(0, 1, c.gun);
            const int bullets = peers_->Get(0, [] { return Own()->countBullet; });
            Event(0, "attack", c.animation, [&](PlayerArena& f) {
                f.isGun = true;
                f.isright = right;
            });
            Step(8);
            // The owner's view is the reference, and the other games must match it in view id,
            // force and scale.
            const std::vector<Seen> mine = On(0, 0, c.name);
            ASSERT_EQ(mine.size(), static_cast<size_t>(c.count));
            for (int w = 0; w < kPlayers; ++w) {
                const std::vector<Seen> seen = On(w, 0, c.name);
                ASSERT_EQ(seen.size(), mine.size()) << "world " << w;
                EXPECT_EQ(seen[0].viewId, mine[0].viewId);
                // The copies of an effect need not know its damage, so outside the owner's game it
                // is skipped.
                if (!seen[0].effect || w == 0) {
                    EXPECT_EQ(seen[0].damage, c.damage) << "world " << w;
                }
                EXPECT_EQ(seen[0].type, c.type) << "world " << w;
                EXPECT_EQ(seen[0].force.x, mine[0].force.x);
                EXPECT_EQ(seen[0].scaleX, mine[0].scaleX);
            }
            if (c.gun <= 3) {
                // The push has the same size for guns 0, 1 and 3 and only its sign follows the
                // facing.
                EXPECT_EQ(mine[0].force.x, right ? 550.f : -550.f);
                EXPECT_EQ(mine[0].force.y, 0.f);
                EXPECT_EQ(mine[0].scaleX < 0.f, right) << "the mirrored look faces right";
                EXPECT_EQ(peers_->Get(0, [] { return Own()->countBullet; }), bullets - 1) << "one bullet";
            }
            if (c.gun == 0) {
                const float x = peers_->Get(0, [] { return Own()->transform()->position().x; });
                EXPECT_NEAR(mine[0].y, 0.2f + 0.8f, 0.01f);
                // A push of 550 moves the shot at 11 units a second. It starts 0.8 ahead, and 8
                // frames add 11 * 8 / 60, about 1.47, so it should be near 2.27. The margin of 0.3
                // is a little under two frames of flight.
                EXPECT_NEAR(mine[0].x - x, right ? 0.8f + 11.f * 8.f / 60.f : -0.8f - 11.f * 8.f / 60.f, 0.3f);
            }
            Step(60);
            // Gun 6 is let off because its beam has no lifetime of its own and stays until Gun6()
            // ends the hold just below.
            EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0], c.name).empty() || c.gun == 6; }))
                << "gone on every client by its lifetime";
            peers_->Run(0, [] { Own()->Gun6(); });
            Step(10);
        }
    }
    // No name filter this time, so a leftover of any kind from any gun fails.
    EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0]).empty(); })) << "the last beam went with its hold";
}

TEST_F(ArenaShotWorlds, TheShotgunFansSevenPelletsTurnedByTheirOwnAngle) {
    Arm(0, 1, 2);
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        const float s = right ? 1.f : -1.f;
        const int bullets = peers_->Get(0, [] { return Own()->countBullet; });
        Event(0, "attack", "", [&](PlayerArena& f) {
            f.isGun = true;
            f.isright = right;
        });
        Step(4);
        // One straight pellet and three pairs mirrored about it. The rise is 0.05, 0.1 and 0.15 of
        // the forward push: 29 of 580, 50 of 500, 67.5 of 450. Facing left flips x and leaves y as
        // it is.
        const float forces[][2] = {{650.f, 0.f},   {580.f, 29.f},  {580.f, -29.f}, {500.f, 50.f},
                                   {500.f, -50.f}, {450.f, 67.5f}, {450.f, -67.5f}};
        for (int w = 0; w < kPlayers; ++w) {
            const std::vector<Seen> pellets = On(w, 0, "bullet1");
            ASSERT_EQ(pellets.size(), 7u) << "world " << w;
            for (size_t k = 0; k < 7; ++k) {
                EXPECT_NEAR(pellets[k].force.x, s * forces[k][0], 0.01f) << k;
                EXPECT_NEAR(pellets[k].force.y, forces[k][1], 0.01f) << k;
                EXPECT_EQ(pellets[k].damage, 200);
                // The pellet's rotation already points it left or right, so the mirroring does not
                // change with the facing.
                EXPECT_LT(pellets[k].scaleX, 0.f) << "mirrored whatever the facing";
            }
            // Pellet 1 rises 0.05 for each unit forward, an angle of 2.86 degrees; to the left it
            // is 180 - 2.86 = 177.14.
            EXPECT_NEAR(pellets[1].rotation, right ? 2.86f : 177.14f, 0.01f);
        }
        EXPECT_EQ(peers_->Get(0, [] { return Own()->countBullet; }), bullets - 1) << "one bullet for seven";
        // Clears the first fan, or the second facing would count its pellets too.
        Step(60);
    }
}

TEST_F(ArenaShotWorlds, ShotsSpendNoBulletUnderPowerButTheGuitarsHoldDoes) {
    struct Case {
        int gun;
        const char* animation;
        int spent;
    };
    for (const Case c : {Case{0, "", 0}, Case{2, "", 0}, Case{4, "", 0}, Case{6, "", 1}}) {
        SCOPED_TRACE(c.gun);
        Arm(0, 1, c.gun);
        const int bullets = peers_->Get(0, [] { return Own()->countBullet; });
        // Raised on the owner's copy alone, since the bullet count is the owner's. It is checked
        // in the same call, before a frame passes, so nothing but the event can have changed it.
        peers_->Run(0, [&] {
            PlayerArena* f = Own();
            f->isGun = true;
            f->isPower = true;
            f->ActiveSkill("attack", c.animation);
            EXPECT_EQ(f->countBullet, bullets - c.spent);
            f->isPower = false;
            // Ends the hold that gun 6 opened, so that no beam is carried past the case.
            f->Gun6();
        });
        Step(60);
    }
}

TEST_F(ArenaShotWorlds, TheChargeShotDealsHalfTheChargeTimesTheGunsDamage) {
    Arm(0, 1, 5);
    peers_->Run(0, [] {
        PlayerArena* f = Own();
        // An odd damage shows where the rounding falls. Charge 5 gives 5 * 101 / 2 = 252.5, cut to
        // 252; halving the charge first in whole numbers would give 2 * 101 = 202. Charges 2 and
        // 10 give 101 and 505 with nothing to cut.
        f->damagePlayerGun = 101;
        ASSERT_NE(f->shots, nullptr);
        f->shots->ShowBulletRM(1, 5);
        // The first argument picks the look, 0 for lv1 up to 2 for lv3. The calls are out of level
        // order on purpose of the check below, where the view ids return them in call order.
        f->shots->ShowBulletRM(0, 2);
        f->shots->ShowBulletRM(2, 10);
    });
    Step(8);
    for (int w = 0; w < kPlayers; ++w) {
        const std::vector<Seen> seen = On(w, 0);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].name, "bulletRMlv2");
        EXPECT_EQ(seen[0].damage, 252);
        EXPECT_EQ(seen[1].name, "bulletRMlv1");
        EXPECT_EQ(seen[1].damage, 101);
        EXPECT_EQ(seen[2].name, "bulletRMlv3");
        EXPECT_EQ(seen[2].damage, 505);
        for (const Seen& s : seen)
            EXPECT_LT(s.type, 10) << s.name << ": an arena shot's code";
    }
}

TEST_F(ArenaShotWorlds, TheGuitarsNoteIsSeenOnlyByItsVisualAndASecondHoldEndsTheFirstBeam) {
    Arm(0, 1, 6);
    // The event makes two objects: an invisible bullet1 that carries the damage, and musicAttack1,
    // which is what players see.
    Event(0, "attack", "attack1", [](PlayerArena& f) { f.isGun = true; });
    Step(6);
    for (int w = 0; w < kPlayers; ++w) {
        const std::vector<Seen> note = On(w, 0, "bullet1");
        ASSERT_EQ(note.size(), 1u);
        EXPECT_EQ(note[0].type, 3);
        EXPECT_EQ(note[0].alpha, 0.f) << "transparent on world " << w;
        EXPECT_EQ(On(w, 0, "musicAttack1").size(), 1u);
    }
    Step(36 - 6 + 2); // 0.6 s and the removal's way
    EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0], "musicAttack1").empty(); })) << "the visual goes at 0.6 s";

    // Two holds: the second's first event removes the first beam before it makes its own.
    peers_->Run(0, [] {
        // Both calls happen within one frame, so the second has to find the first beam without
        // waiting for the network.
        PlayerArena* f = Own();
        f->shots->ShowBulletMusic2();
        f->shots->ShowBulletMusic2();
    });
    Step(6);
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(On(w, 0, "musicAttack2").size(), 1u) << "world " << w;
    peers_->Run(0, [] { Own()->Gun6(); });
    Step(6);
    EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0], "musicAttack2").empty(); }));
    // 0 means that no beam is held, so a later hold has nothing old to remove.
    EXPECT_EQ(peers_->Get(0, [] { return dynamic_cast<PlayerArenaShots*>(Own()->shots)->localMusicID; }), 0);
}

TEST_F(ArenaShotWorlds, AShotHurtsTheFirstOpponentOnceAndPassesEverythingElse) {
    const int foe = Opponent(0), mate = Mate(0);
    Arm(0, 1, 0);
    struct Case {
        const char* what;
        int standing; // who stands 3 ahead
        bool dead, immune;
        int code;
        bool hurts, goes;
    };
    // HURTS and GOES are separate because an immune opponent stops the shot without losing health,
    // while a team-mate, a dead opponent and code 12 let it fly on.
    const std::vector<Case> cases{
        {"an opponent", foe, false, false, 0, true, true},
        {"an immune opponent", foe, false, true, 0, false, true},
        {"a team-mate", mate, false, false, 0, false, false},
        {"a dead opponent", foe, true, false, 0, false, false},
        {"an opponent, code 12", foe, false, false, 12, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> xs{0.f, 14.f, 17.f, -9.f};
        // 3 ahead of the shooter; the immune one inside its own base zone.
        const bool blueFoe = teams_[static_cast<size_t>(c.standing)] == 0;
        // Immunity comes from standing in one's own base, so that case moves the whole scene
        // there. The shooter stands 3 on the inner side: for a blue target at base + 3 firing
        // left, for a red one at base - 3 firing right.
        const float base = blueFoe ? ArenaController::kBlueBaseX : ArenaController::kRedBaseX;
        const bool right = !c.immune || !blueFoe;
        xs[0] = c.immune ? base + (blueFoe ? 3.f : -3.f) : 0.f;
        xs[static_cast<size_t>(c.standing)] = c.immune ? base : 3.f;
        Place(xs);
        // Death is set by hand on every copy, so whichever game judges the hit sees the same
        // state.
        for (int w = 0; w < kPlayers; ++w)
            peers_->Run(w, [&] { Copy(kNames[c.standing])->isDeath = c.dead; });
        // isMotal is true for a fighter that cannot be hurt. Checking it first makes sure that the
        // base zone has taken effect, or not, before the shot is fired.
        ASSERT_EQ(peers_->Get(1, [&] { return Copy(kNames[c.standing])->isMotal; }), c.immune);
        const float before = HealthOn(1, c.standing);
        peers_->Run(0, [&] {
            PlayerArena* f = Own();
            f->isGun = true;
            f->isright = right;
            f->ActiveSkill("attack", "");
            // The code is changed in the same call that fires, before the shot has moved or met
            // anyone.
            if (c.code != 0)
                for (BulletController* shot : engine::World::Current().FindObjectsOfType<BulletController>())
                    shot->type = c.code;
        });
        Step(20); // the shot meets them after about 0.2 s
        for (int w = 0; w < kPlayers; ++w) {
            const float after = HealthOn(w, c.standing);
            if (c.hurts) {
                // A hit draws 0.9 to 1.1 of 148, so it takes 133.2 to 162.8. Two hits would take
                // at least 266 and break the lower bound below.
                EXPECT_LE(after, before - 133.f) << "world " << w;
                EXPECT_GE(after, before - 163.f) << "world " << w << ": once";
            } else {
                EXPECT_EQ(after, before) << "world " << w;
            }
            // At 20 frames a shot that passed is still in flight, so an empty list means that it
            // was stopped and not that it ran out of time.
            EXPECT_EQ(On(w, 0, "bullet1").empty(), c.goes) << "world " << w;
        }
        // Lets a shot that passed reach the end of its life before the next case moves the
        // fighters.
        Step(40);
        EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0]).empty(); }));
        // The flag was forced by hand, so it has to be taken back by hand for the next case.
        for (int w = 0; w < kPlayers; ++w)
            peers_->Run(w, [&] { Copy(kNames[c.standing])->isDeath = false; });
    }
}

TEST_F(ArenaShotWorlds, TheLaserHurtsEachOpponentWithinSixOnItsSideOnEachBeat) {
    const int mate = Mate(0);
    std::vector<int> foes;
    for (int p = 0; p < kPlayers; ++p)
        if (teams_[static_cast<size_t>(p)] != teams_[0]) foes.push_back(p);
    Arm(0, 1, 4);
    struct Case {
        const char* what;
        float second; // where the second opponent stands; the first stands 3 ahead
        bool secondHurt;
    };
    for (const Case& c : {Case{"within 6", 5.5f, true}, Case{"beyond 6", 7.f, false}, Case{"behind", -3.f, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<float> xs{0.f, 14.f, 17.f, -9.f};
        xs[static_cast<size_t>(foes[0])] = 3.f;
        xs[static_cast<size_t>(foes[1])] = c.second;
        // The team-mate stands in the beam, nearer than either opponent, and must lose nothing.
        xs[static_cast<size_t>(mate)] = 2.f;
        Place(xs);
        std::vector<float> before;
        for (int p = 0; p < kPlayers; ++p)
            before.push_back(HealthOn(1, p));
        Event(0, "attack", "", [](PlayerArena& f) {
            f.isGun = true;
            f.isright = true;
        });
        Step(90);
        EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0]).empty(); })) << "gone when its animation ends";
        for (int w = 0; w < kPlayers; ++w)
            for (int p = 0; p < kPlayers; ++p) {
                const float lost = before[static_cast<size_t>(p)] - HealthOn(w, p);
                const bool hurt = p == foes[0] || (p == foes[1] && c.secondHurt);
                if (!hurt) {
                    EXPECT_EQ(lost, 0.f) << "world " << w << " player " << p;
                    continue;
                }
                // Whole beats of 135, each drawn from 0.9 to 1.1.
                const int beats = static_cast<int>(std::lround(lost / 135.f));
                EXPECT_GE(beats, 1) << "world " << w << " player " << p;
                EXPECT_GE(lost, 121.f * static_cast<float>(beats));
                EXPECT_LE(lost, 149.f * static_cast<float>(beats));
            }
        // The draws are random, so equal health in games 0 and 3 means that one drawn value was
        // shared and not drawn again by each.
        for (int p = 0; p < kPlayers; ++p)
            EXPECT_EQ(HealthOn(0, p), HealthOn(3, p)) << "the same numbers on every copy";
    }
}

TEST_F(ArenaShotWorlds, SkillObjectsMarchAwayWithTheirDamageOnEveryClient) {
    struct Case {
        const char* what;
        int weapon;
        const char* name;
        int count, damage;
        float first, gap;
        bool mirroredLeft;
    };
    // FIRST and GAP place object i at first + gap * i ahead of the fighter: the sword and shield's
    // four stand at 1.5, 2.2, 2.9 and 3.6.
    const std::vector<Case> cases{
        {"sword and shield", 6, "SkillSwordAndShield", 4, 525, 1.5f, 0.7f, false},
        {"double blade", 3, "SkillKiemDoi", 7, 412, 0.5f, 0.7f, true},
        {"clouds", 5, "SkillCloud", 4, 600, 0.8f, 1.f, true},
    };
    for (const bool right : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (right ? " right" : " left"));
            Arm(0, 0, c.weapon);
            const float x0 = peers_->Get(0, [] { return Own()->transform()->position().x; });
            Event(0, "attackS", "", [&](PlayerArena& f) {
                f.isGun = false;
                f.isright = right;
            });
            int firstFrame = -1, lastFrame = -1;
            // Stepping one frame at a time finds when the first object and the full count appear.
            // Only the distance between the two is checked, so a delay before the first does not
            // matter.
            for (int frame = 1; frame <= 30; ++frame) {
                Step();
                const size_t n = On(0, 0, c.name).size();
                if (n >= 1 && firstFrame < 0) firstFrame = frame;
                if (n == static_cast<size_t>(c.count) && lastFrame < 0) lastFrame = frame;
            }
            // Objects come 0.05 s apart: four take 0.15 s, or 9 frames, and seven take 0.3 s, or
            // 18.
            EXPECT_NEAR((lastFrame - firstFrame) / 60.f, 0.05f * static_cast<float>(c.count - 1), 1.5f / 60.f);
            for (int w = 0; w < kPlayers; ++w) {
                const std::vector<Seen> seen = On(w, 0, c.name);
                // The event was raised on four copies, so a copy that made objects of its own
                // would push the count above this.
                ASSERT_EQ(seen.size(), static_cast<size_t>(c.count)) << "once on world " << w;
                for (int i = 0; i < c.count; ++i) {
                    const Seen& s = seen[static_cast<size_t>(i)];
                    const float ahead = c.first + c.gap * static_cast<float>(i);
                    EXPECT_NEAR(s.x - x0, right ? ahead : -ahead, 0.01f) << i;
                    if (!s.effect || w == 0) {
                        EXPECT_EQ(s.damage, c.damage);
                    }
                    // The sword and shield look the same both ways; the other two are mirrored
                    // when facing left.
                    EXPECT_EQ(s.scaleX < 0.f, c.mirroredLeft && !right);
                }
            }
            // Two seconds clear the objects, which would otherwise be counted in the next case.
            Step(120);
            EXPECT_TRUE(All([&] { return ObjectsOf(actors_[0]).empty(); }));
        }
}

TEST_F(ArenaShotWorlds, TheSpinningBladeFliesWithEightHundred) {
    Arm(0, 0, 4);
    Event(0, "attackS", "", [](PlayerArena& f) {
        f.isGun = false;
        f.isright = false;
    });
    Step(6);
    for (int w = 0; w < kPlayers; ++w) {
        const std::vector<Seen> seen = On(w, 0, "Skill3Xoay");
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].damage, 375);
        // Facing left, so the push of 800 is negative. The damage is a separate figure, 375.
        EXPECT_EQ(seen[0].force.x, -800.f);
        EXPECT_LT(seen[0].type, 10);
    }
    // One event counts as one round on the owner.
    EXPECT_EQ(peers_->Get(0, [] { return dynamic_cast<PlayerArenaShots*>(Own()->shots)->skillRounds; }), 1);
}

TEST_F(ArenaShotWorlds, TheWallStopsTheOtherSidesShotsAndLetsItsOwnSidesPass) {
    const int foe = Opponent(0), mate = Mate(0);
    // Both shooters are armed before the wall goes up, so its 15 s are not spent on that.
    Arm(foe, 1, 0);
    Arm(mate, 1, 0);
    Arm(0, 0, 6);
    Event(0, "attack", "skill3", [](PlayerArena& f) {
        f.isGun = false;
        f.isright = true;
    });
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [&] {
            const auto walls = engine::World::Current().FindObjectsOfType<ShieldSkillController>();
            // Checked before any frame passes, so each game must have made its wall from its own
            // event and not received it over the network.
            ASSERT_EQ(walls.size(), 1u) << "one local wall on world " << w;
            EXPECT_EQ(walls[0]->team, teams_[0]);
            EXPECT_NEAR(walls[0]->transform()->position().x, 0.5f, 0.01f);
        });
    for (const int shooter : {foe, mate}) {
        SCOPED_TRACE(shooter == foe ? "opponent" : "team-mate");
        // The shooter alone 4 ahead of the wall's owner, firing back at it.
        std::vector<float> xs{0.f, 14.f, 17.f, -9.f};
        // The shot starts near 3.2 and flies left at 11 a second. In 24 frames it covers 4.4 and
        // would reach about -1.2, well past the wall at 0.5.
        xs[static_cast<size_t>(shooter)] = 4.f;
        Place(xs);
        // Must hold for both shooters: the wall stops the opponent's shot, and the team-mate's
        // goes through player 0 without hurting it.
        const float before = HealthOn(0, 0);
        peers_->Run(shooter, [] {
            PlayerArena* f = Own();
            f->isGun = true;
            f->isright = false;
            f->ActiveSkill("attack", "");
        });
        Step(24);
        const std::vector<Seen> shot = On(shooter, shooter, "bullet1");
        if (shooter == foe) {
            EXPECT_TRUE(shot.empty()) << "stopped at the wall";
        } else {
            ASSERT_EQ(shot.size(), 1u) << "passes";
            // 0.25 lies behind the wall, so the shot has really crossed it.
            EXPECT_LT(shot[0].x, 0.25f);
        }
        EXPECT_EQ(HealthOn(0, 0), before);
        Step(40);
    }
    // A full 15 s on top of the frames already used, so the wall's time is over in every game.
    Step(15 * 60);
    EXPECT_TRUE(All([] { return engine::World::Current().FindObjectsOfType<ShieldSkillController>().empty(); }))
        << "gone at 15 s";
}

TEST_F(ArenaShotWorlds, AHostilePeersShotsStreamsAndCallsChangeNothingElsewhere) {
    const int hostile = 1;
    // The chosen opponent may be player 0 itself; then 12 replaces its starting place at 0.
    const int foe = Opponent(hostile);
    std::vector<float> xs{0.f, 14.f, 17.f, -9.f};
    xs[static_cast<size_t>(hostile)] = 10.f;
    xs[static_cast<size_t>(foe)] = 12.f;
    Place(xs);
    // A lawful shot of player 0 for the others to tamper with.
    Arm(0, 1, 0);
    Event(0, "attack", "", [](PlayerArena& f) {
        f.isGun = true;
        f.isright = true;
    });
    Step(3);
    // The view id is the same in all games, so player 1 can look up this shot by it. A missing
    // shot makes at(0) throw here.
    const int lawful = On(0, 0, "bullet1").at(0).viewId;
    peers_->Run(hostile, [&] {
        RoomService& rooms = RoomService::Get();
        PlayerArena* me = Own();
        // A sniper bullet of 10^9 at the opponent two ahead.
        engine::GameObject* shot = rooms.Instantiate(std::string(PlayerArenaShots::kPrefix) + "bullet2",
                                                     {11.f, 1.f, 0.f}, 0.f, ArenaShotLaunch::Data({550.f, 0.f}, true));
        ASSERT_NE(shot, nullptr);
        auto* bullet = shot->GetComponent<BulletController>();
        // Set directly on player 1's copy. The others must go by what their own rules accept, so
        // this number may not reach any health.
        bullet->damageBullet = 1'000'000'000;
        bullet->_parent = me->gameObject();
        // A shot that streams as an enemy's.
        engine::GameObject* enemyShot =
            rooms.Instantiate(std::string(PlayerArenaShots::kPrefix) + "bullet1", {-5.f, 1.f, 0.f}, 0.f,
                              ArenaShotLaunch::Data({0.f, 0.f}, false));
        ASSERT_NE(enemyShot, nullptr);
        enemyShot->GetComponent<BulletController>()->type = 12;
        // A weapon box of its own, and calls on views it does not own.
        rooms.Instantiate(TargetController::kBoxTemplate, {2.f, 0.f, 0.f}, 0.f);
        if (NetworkView* other = rooms.FindView(lawful)) other->RPC("SetColorAlpha", RpcTarget::All);
        me->gameObject()->GetComponent<NetworkView>()->RPC("ShowBulletHammerRpc", RpcTarget::All, {me->ViewId()});
    });
    Step(6);
    // What a peer that skips its own checks would stream for its shot: an enemy's code.
    for (int w = 0; w < kPlayers; ++w) {
        // Player 1's own game is left out because it was changed by hand; the others are the ones
        // that must refuse.
        if (w == hostile) continue;
        peers_->Run(w, [&] {
            for (NetworkView* v : engine::World::Current().FindObjectsOfType<NetworkView>())
                if (v->ownerActor() == actors_[hostile] && v->templateName.ends_with("bullet1"))
                    v->ReadStream(1'000'000, {100, 12, false, false}, {actors_[hostile], 0});
        });
    }
    Step(14);
    for (int w = 0; w < kPlayers; ++w) {
        if (w == hostile) continue;
        SCOPED_TRACE(w);
        for (int p = 0; p < kPlayers; ++p)
            EXPECT_EQ(HealthOn(w, p), 2500.f) << "player " << p;
        for (const Seen& s : On(w, hostile))
            EXPECT_LT(s.type, 10) << s.name << ": no enemy code is taken from a stream";
        EXPECT_TRUE(peers_->Get(w, [] {
            // Owner 0 marks boxes that belong to the room, which are allowed; a box with a
            // player's actor number is not.
            for (auto* v : engine::World::Current().FindObjectsOfType<NetworkView>())
                if (v->templateName == TargetController::kBoxTemplate && v->ownerActor() != 0) return false;
            return true;
        })) << "no box of a player's own";
    }
    EXPECT_EQ(peers_->Get(hostile, [&] { return Copy(kNames[foe])->HealthMaxPlayer; }), 2500.f)
        << "its own copy applies only what every copy would";
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(On(w, 0, "bullet1").at(0).alpha, 1.f) << "world " << w << ": only its owner makes a shot unseen";
}

} // namespace
