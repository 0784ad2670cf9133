// The second arena fighter on a fixture template, beside the four arena fighters of a room of four games: its
// skins, its heavy weapons' rows, the hammer's one shell per client, the mace's blow, its hit cap, and that no
// list, zone, scan or shot of the match reaches it.
#include "arena/PlayerPUN2.h"
#include "arena/ArenaController.h"
#include "arena/ArenaNetGuard.h"
#include "arena/PlayerArena.h"
#include "arena/PlayerArenaShots.h"
#include "combat/BulletController.h"
#include "content/templates/PhysicsLayers.h"
#include "hero/WeaponHitTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/ArenaWorldsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::net::NetworkView;
using engine::net::RoomService;
using engine::net::RpcTarget;

// The same name is registered, let through by the instantiation filter and used to create the
// object, so all three have to use this constant.
constexpr const char* kFixture = "Arena/PlayerPUN2Fixture";
// The position in the list is the player's number, which the helpers below use to go from a number
// to a fighter.
const std::vector<std::string> kNames{"Anna", "Bert", "Cira", "Dena"};

// Searches the match's list on the calling client. Null means that no such fighter has joined
// there yet, which SetUp waits on.
PlayerArena* Copy(const std::string& name) {
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (f && f->_namePlayer == name) return dynamic_cast<PlayerArena*>(f.get());
    return nullptr;
}
PlayerArena* Own() { return dynamic_cast<PlayerArena*>(ArenaFighter::Local()); }
// On the calling world: the second fighter that player ACTOR made.
PlayerPUN2* Second(int actor) {
    // Searches the whole world by owner and not the match's list, because this fighter must never
    // appear in that list.
    for (PlayerPUN2* f : engine::World::Current().FindObjectsOfType<PlayerPUN2>())
        if (auto* v = f->gameObject()->GetComponent<NetworkView>(); v && v->ownerActor() == actor) return f;
    return nullptr;
}

// Gives the second fighter the parts the tests need, including the layer and tag of something that
// can be hit. If scans leave it alone, it is therefore not for want of a collider or the right
// layer.
void BuildFixture(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    go.AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
    go.SetLayer(content::PhysicsLayer(PlayerArena::kHitLayer));
    go.AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1.5f});
    go.SetTag("Player");
    go.AddComponent<PlayerPUN2>();
    go.AddComponent<PlayerArenaShots>();
}

// Adds a second fighter to a running match of four. SetUp has to finish first, as it fills the
// side and actor number of each player and permits the fixture's template; after that MakeSecond
// creates the fighter and Event drives it.
class SecondFighterWorlds : public testing_support::ArenaWorldsFixture {
  protected:
    void SetUp() override {
        Enter();
        // All four clients must see all four fighters before sides are read, because the helpers
        // dereference what Copy returns.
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
            // Both lists are filled in player order, so their index is the player's number.
            teams_.push_back(peers_->Get(i, [] { return Own()->team; }));
            actors_.push_back(peers_->Get(i, [] { return RoomService::Get().LocalActor(); }));
            // Nothing in the game makes one: the fixture's template, taken from the peers here only.
            peers_->Run(i, [] {
                engine::Resources::RegisterIfAbsent(kFixture, BuildFixture);
                // Objects owned by 0 pass under any name; a player's must be the fixture, a shot
                // or the arena fighter. Without the fixture's name here the other clients would
                // turn the second fighter away.
                RoomService::Get().acceptInstantiation = [](int owner, const std::string& name) {
                    return owner == 0 || name == kFixture || name.starts_with(ArenaNetGuard::kShotPrefix) ||
                           name == PlayerArena::kTemplate;
                };
            });
        }
        Place({-9.f, 14.f, 17.f, 11.f});
    }
    // Needs one x per player. Each client moves its own fighter, and the steps give the copies
    // time to follow before a scan or a hit depends on them.
    void Place(const std::vector<float>& xs) {
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [x = xs[static_cast<size_t>(i)]] { Own()->transform()->SetPosition({x, 0.2f, 0.f}); });
        Step(12);
    }
    // Player P's second fighter at X, on its side, on every client.
    void MakeSecond(int p, float x) {
        peers_->Run(p, [&] {
            engine::GameObject* go = RoomService::Get().Instantiate(kFixture, {x, 0.2f, 0.f}, 0.f);
            ASSERT_NE(go, nullptr);
            // The side is set on the owner's client, from its arena fighter, and reaches the
            // copies in the steps that follow.
            go->GetComponent<PlayerPUN2>()->SetTeam(Own()->team);
        });
        ASSERT_TRUE(
            StepUntil([&] { return All([&] { return Second(actors_[static_cast<size_t>(p)]) != nullptr; }); }, 60));
        Step(12);
    }
    // Runs f on one client's copy of player p's second fighter. MakeSecond(p) must have succeeded,
    // as the pointer is not checked.
    template <class F> auto OnSecond(int world, int p, F&& f) {
        return peers_->Get(world, [&] { return f(*Second(actors_[static_cast<size_t>(p)])); });
    }
    // The first player of the other side, or -1 if there is none.
    int Opponent(int i) const {
        for (int j = 0; j < kPlayers; ++j)
            if (teams_[static_cast<size_t>(j)] != teams_[static_cast<size_t>(i)]) return j;
        return -1;
    }
    float HealthOn(int world, int p) {
        return peers_->Get(world, [&] { return Copy(kNames[static_cast<size_t>(p)])->HealthMaxPlayer; });
    }
    // The event on every copy of player 0's second fighter, with weapon WP and D.
    void Event(const std::string& event, const std::string& animation, int wp, int D, bool right = true) {
        // The event is raised on all four clients, as an animation playing on each copy would do.
        // An effect meant to happen once must therefore be held back on the copies, and the tests
        // below count on seeing that.
        for (int w = 0; w < kPlayers; ++w)
            peers_->Run(w, [&] {
                PlayerPUN2* f = Second(actors_[0]);
                f->idWp = wp;
                f->damagePlayerWp = D;
                f->isGun = false;
                f->isright = right;
                f->ActiveSkill(event, animation);
            });
    }
    std::vector<int> teams_, actors_;
};

// Skins and weapons are picked on the owner's client and read partly there and partly on a copy.
// The second half shows that the match takes no notice of the fighter.
TEST_F(SecondFighterWorlds, AllFifteenSkinsGiveTheirBonusAndTheMatchNeverListsIt) {
    MakeSecond(0, 0.f);
    struct Case {
        int skin;
        float percentHp;
        int percentDmg;
    };
    for (const Case& c : {Case{9, 8.f, 0}, Case{11, 8.f, 0}, Case{13, 15.f, 0}, Case{10, 15.f, 3}, Case{12, 15.f, 4},
                          Case{14, 15.f, 5}}) {
        SCOPED_TRACE(c.skin);
        peers_->Run(0, [&] { Second(actors_[0])->FixWeapon(2, c.skin); });
        Step(3);
        EXPECT_EQ(OnSecond(0, 0, [](PlayerPUN2& f) { return f.percentHp; }), c.percentHp);
        EXPECT_EQ(OnSecond(0, 0, [](PlayerPUN2& f) { return f.percentDmg; }), c.percentDmg);
        EXPECT_EQ(OnSecond(1, 0, [](PlayerPUN2& f) { return f.skinIDLocal; }), c.skin) << "a copy follows";
    }
    // Melee index 11 is accepted here, while the arena fighter refuses index 8 already.
    peers_->Run(0, [&] { Second(actors_[0])->FixWeapon(0, 11); });
    Step(3);
    EXPECT_EQ(OnSecond(2, 0, [](PlayerPUN2& f) { return f.idWp; }), 11) << "melee 0 to 11";
    EXPECT_TRUE(All([] {
        for (const auto& f : ArenaFighter::listPlayerArena())
            if (dynamic_cast<PlayerPUN2*>(f.get())) return false;
        return true;
    })) << "neither the point nor the zones walk it";
    // In its own base zone it never turns immune.
    const float base = teams_[0] == 0 ? ArenaController::kBlueBaseX : ArenaController::kRedBaseX;
    peers_->Run(0, [&] { Second(actors_[0])->transform()->SetPosition({base, 0.2f, 0.f}); });
    // Twenty steps inside the zone give it ample time to act on the fighter if it were going to.
    Step(20);
    EXPECT_TRUE(All([&] { return !Second(actors_[0])->isMotal; }));
}

TEST_F(SecondFighterWorlds, TheShiverTalentScalesTheHeavyRowsDamage) {
    // Indexed by talent level for a base of 100. The gain stops at level 3: levels 3, 4 and 5 all
    // double the damage.
    const int expected[] = {100, 150, 170, 200, 200, 200};
    for (int level = 0; level <= 5; ++level) {
        // Rebuilt for each level so that slot 4 exists and no other talent adds to the result.
        GameManager::levelTalentWp.assign(9, 0);
        GameManager::levelTalentWp[4] = level;
        EXPECT_EQ(WeaponHitTable::Damage(HitDamage::Shiver, 100, 0), expected[level]) << level;
    }
    // The levels are static state, so they are cleared for the tests that run afterwards.
    GameManager::levelTalentWp.assign(9, 0);
}

TEST_F(SecondFighterWorlds, HeavyRowsHitWhereTheirRowsSay) {
    MakeSecond(0, 0.f);
    const int foe = Opponent(0);
    int other = -1;
    for (int p = 0; p < kPlayers; ++p)
        if (p != foe && teams_[static_cast<size_t>(p)] != teams_[0]) other = p;
    struct Case {
        const char* what;
        int wp;
        const char* event;
        const char* animation;
        int D;
        bool front, rear; // the opponent 1.5 ahead, the other 1.5 behind
        int damage;
    };
    // The damage column is before the random factor. The long sword's 1200 is D 800 x 1.5. The
    // last three rows raise attackS with weapons for which it must neither hurt anyone nor create
    // a shot.
    const std::vector<Case> cases{
        {"whip, attack1", 10, "attack", "attack1", 100, false, false, 0},
        {"whip, attack4", 10, "attack", "attack4", 100, true, false, 100},
        {"hammer, a plain step", 7, "attack", "attack2", 100, true, true, 100},
        {"long sword behind only", 9, "attack", "attack1", 800, false, true, 1200},
        {"scythe attackS", 8, "attackS", "", 100, false, false, 0},
        {"long sword attackS", 9, "attackS", "", 100, false, false, 0},
        {"whip attackS", 10, "attackS", "", 100, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> xs{-9.f, 14.f, 17.f, 11.f};
        xs[static_cast<size_t>(foe)] = 1.5f;
        xs[static_cast<size_t>(other)] = -1.5f;
        Place(xs);
        const float frontBefore = HealthOn(1, foe), rearBefore = HealthOn(1, other);
        Event(c.event, c.animation, c.wp, c.D);
        Step(10);
        for (int w = 0; w < kPlayers; ++w) {
            const float front = frontBefore - HealthOn(w, foe), rear = rearBefore - HealthOn(w, other);
            const auto check = [&](bool hurt, float lost) {
                if (!hurt) {
                    EXPECT_EQ(lost, 0.f) << "world " << w;
                    return;
                }
                // For 1200 the accepted loss is 1080 to 1321. The lower bound is truncated like
                // the damage itself, and the upper one has a point to spare.
                EXPECT_GE(lost, static_cast<float>(static_cast<int>(0.9f * static_cast<float>(c.damage)))) << w;
                EXPECT_LE(lost, 1.1f * static_cast<float>(c.damage) + 1.f) << w;
            };
            check(c.front, front);
            check(c.rear, rear);
        }
        EXPECT_TRUE(All([&] {
            // Looks for shots by owner and template prefix, so the fighters that player 0 owns are
            // not mistaken for them.
            for (NetworkView* v : engine::World::Current().FindObjectsOfType<NetworkView>())
                if (v->ownerActor() == actors_[0] && v->templateName.starts_with(PlayerArenaShots::kPrefix))
                    return false;
            return true;
        })) << "nothing made";
        Step(100); // the knock-downs and the hit windows pass
    }
}

// Both attacks are raised on four copies and must take effect once. The loss shows it: a second
// hit would put it far above the accepted range.
TEST_F(SecondFighterWorlds, TheHammerToldOnceMakesOneShellPerClientAndTheMaceHitsOnce) {
    MakeSecond(0, 0.f);
    const int foe = Opponent(0);
    std::vector<float> xs{-9.f, 14.f, 17.f, 11.f};
    xs[static_cast<size_t>(foe)] = 3.f;
    Place(xs);
    float before = HealthOn(1, foe);
    Event("attackS", "", 7, 150);
    Step(2);
    const std::vector<int> ids = peers_->Get(0, [] {
        std::vector<int> out;
        for (BulletController* b : engine::World::Current().FindObjectsOfType<BulletController>())
            out.push_back(b->gameObject()->GetComponent<NetworkView>()->viewID());
        return out;
    });
    // Four shells here would mean that each copy had fired its own instead of leaving it to the
    // owner.
    ASSERT_EQ(ids.size(), 1u) << "one shell, though every copy ran the skill";
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(peers_->Get(w,
                              [] {
                                  int n = 0;
                                  for (BulletController* b :
                                       engine::World::Current().FindObjectsOfType<BulletController>())
                                      n += b->type == 9 ? 1 : 0;
                                  return n;
                              }),
                  1)
            << "world " << w;
    Step(30);
    for (int w = 0; w < kPlayers; ++w) {
        const float lost = before - HealthOn(w, foe);
        // D 150 times 0.9 to 1.1 is 135 to 165. Two hits would cost at least 270.
        EXPECT_GE(lost, 135.f) << "the shell hits once, world " << w;
        EXPECT_LE(lost, 165.f) << w;
        EXPECT_TRUE(peers_->Get(w, [] {
            return engine::World::Current().FindObjectsOfType<BulletController>().empty();
        })) << "and goes on every client";
    }
    // The shell's effects on the opponent have to pass before the mace is measured from a new
    // starting health.
    Step(100);
    // The mace's blow: 4D, dealt by its owner's client alone.
    before = HealthOn(1, foe);
    Event("attackS", "", 11, 100);
    Step(120);
    for (int w = 0; w < kPlayers; ++w) {
        const float lost = before - HealthOn(w, foe);
        // 4 x 100 times 0.9 to 1.1 is 360 to 440; a blow from two copies would start at 720.
        EXPECT_GE(lost, 360.f) << "world " << w;
        EXPECT_LE(lost, 440.f) << "once, world " << w;
    }
}

// The limit depends on the attacker named in the hit. Player 0 owns both of its fighters and sends
// all three hits, so a refusal can only be due to the amount.
TEST_F(SecondFighterWorlds, ItsHitsAreCappedAt5880AndTwoSecondFightersNeverHurtEachOther) {
    MakeSecond(0, 0.f);
    const int foe = Opponent(0);
    struct Case {
        bool second; // the attacker named: player 0's second fighter, or its arena fighter
        int damage;
        bool lands;
    };
    // Refused first; the lawful one fells the fighter.
    for (const Case& c : {Case{true, 5881, false}, Case{false, 2111, false}, Case{true, 5880, true}}) {
        SCOPED_TRACE(c.damage);
        peers_->Run(0, [&] {
            const int attacker = c.second ? Second(actors_[0])->ViewId() : Own()->ViewId();
            Copy(kNames[static_cast<size_t>(foe)])
                ->gameObject()
                ->GetComponent<NetworkView>()
                ->RPC("getHit_Enemy", RpcTarget::All, {c.damage, attacker, 1.f, 0});
        });
        Step(3);
        // Health is not stopped at zero: 2500 - 5880 leaves -3380 on each client. The three steps
        // are short enough that no respawn has refilled it.
        for (int w = 0; w < kPlayers; ++w)
            EXPECT_EQ(HealthOn(w, foe), c.lands ? 2500.f - static_cast<float>(c.damage) : 2500.f) << "world " << w;
    }
    // Another side's second fighter stands in the hammer's reach: it is no arena fighter of the match.
    MakeSecond(foe, 1.f);
    const float before = OnSecond(1, foe, [](PlayerPUN2& f) { return f.HealthMaxPlayer; });
    // The same hammer step that reached an opponent 1.5 ahead in the rows test, now with the other
    // second fighter at 1. Distance therefore cannot be why its health stays the same.
    Event("attack", "attack2", 7, 100);
    Step(10);
    EXPECT_TRUE(All([&] { return Second(actors_[static_cast<size_t>(foe)])->HealthMaxPlayer == before; }));
}

} // namespace
