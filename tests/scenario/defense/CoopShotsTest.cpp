// The co-op fighter's shots on two real games in the co-op match, over the in-memory hub and over the real room
// server: a shot whose event plays on both clients is made twice on each, from each copy's own place and damage,
// with the two senders' view ids; the whip's blades once, by the master; the long sword's blades once per call on
// each client; enemy shots hurt the castle once and a fighter copy wherever they touch it; a hostile peer's shot
// calls change nothing.
#include "support/CoopFixture.h"
#include "support/CoopShotFixture.h"
#include "support/RoomServerProcess.h"

#include "content/templates/CoopShotTemplates.h"
#include "defense/BulletEnemyPUN.h"
#include "defense/BulletPlayerPUN2.h"
#include "defense/PlayerPUNShots.h"
#include "hero/CompleteAnim.h"
#include "hero/ShieldSkillController.h"
#include "hero/SkillLongSword.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/ViewIds.h"
#include "platform/net/WebSocketTransport.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using engine::net::ActorOfView;
using engine::net::NetArgs;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;
using testing_support::ShotFighter;

namespace {

// The two damages differ, and so do the multiples used below (50, 90, 120, 180, 240), so a shot's
// damage tells which weapon and which factor it came from. Both are even, so the halves are exact
// in whole numbers.
constexpr int kGunDamage = 100;
constexpr int kWpDamage = 60;

// Each world's shots by view id: where each was first seen (relative to the fighter copy it came from), its
// scale, damage and code.
struct SeenShot {
    // The place is taken when the shot is first seen, which can be some physics steps after it was
    // made. Checks on x therefore allow for whole steps of flight.
    engine::Vector3 at, scale;
    engine::Vector2 velocity; // as last seen
    int damage = 0, type = 0;
    bool skill = false;
};
using Seen = std::map<int, SeenShot>;

// Either server or hub is set, never both. They are declared before the fixture so that the
// fixture, whose transports use them, is destroyed first. The seen and actor arrays are indexed by
// peer, 0 for the master and 1 for the joiner, while actor holds the room's own numbers.
struct ShotMatch {
    std::unique_ptr<testing_support::RoomServerProcess> server;
    std::shared_ptr<engine::net::MemoryHub> hub;
    std::unique_ptr<CoopFixture> p;
    int actor[2] = {0, 0};
    Seen seen[2];

    explicit ShotMatch(bool overServer) {
        if (overServer) {
            server = std::make_unique<testing_support::RoomServerProcess>();
            // The port is copied into the factory, which therefore does not depend on this local
            // variable when the fixture calls it.
            const int port = server->port();
            p = std::make_unique<CoopFixture>(
                [port] { return std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port); }, true);
        } else {
            hub = engine::net::MemoryHub::Create();
            p = std::make_unique<CoopFixture>([this] { return hub->NewClient(); });
            // Only the hub can follow the frames. Over the server the calls take real time, so
            // tests that run on both wait with StepUntil instead of counting frames.
            p->peers.UseFrameClock(*hub);
        }
        for (int i = 0; i < 2; ++i)
            p->Run(i, [] { testing_support::RegisterShotFighter(); });
    }

    // Both in the match with both fighters on both, the spawners stopped, the field empty and every tower hidden.
    bool Start() {
        // A port of 0 or less means there is no server to connect to, so the start fails here and
        // not in a long wait.
        if (server && server->port() <= 0) return false;
        if (!p->Start()) return false;
        p->Step(2);
        p->Run(0, [] {
            // The spawners are stopped in the master's world alone, as it is the one that sends
            // the enemies. This comes before KillAll, or a later spawn would fill the field again.
            DefensePUN& m = CoopFixture::Match();
            m.CancelInvoke("SpawnEnemiesFromLeft");
            m.CancelInvoke("SpawnEnemiesFromRight");
        });
        p->KillAll();
        for (int i = 0; i < 2; ++i) {
            p->Run(i, [] {
                // The towers would add shots and hits of their own; hiding is local, so it is done
                // in both worlds.
                for (const auto& slot : CoopFixture::Castle().systemGun)
                    if (slot) slot->SetActive(false);
            });
            // The actor number is read after the start, when the client has its place in the room.
            // Copy needs it, so nothing may ask for a fighter before Start has succeeded.
            actor[i] = p->Get(i, [] { return RoomService::Get().LocalActor(); });
        }
        return p->StepUntil([&] {
            return p->Get(0, [] { return engine::FindObjectsOfType<ShotFighter>().size(); }) == 2 &&
                   p->Get(1, [] { return engine::FindObjectsOfType<ShotFighter>().size(); }) == 2 &&
                   p->Enemies(0) == 0 && p->Enemies(1) == 0;
        });
    }

    // On a world's thread: that world's copy of the fighter of OWNER.
    static ShotFighter* Copy(int ownerActor) {
        // Both worlds hold a copy of both fighters, and the owner's actor number is what tells
        // them apart. The result is null when there is no such copy; the callers below use it
        // unchecked, which the wait in Start for two fighters in each world allows.
        for (ShotFighter* f : engine::FindObjectsOfType<ShotFighter>())
            if (f->GetComponent<engine::net::NetworkView>()->ownerActor() == ownerActor) return f;
        return nullptr;
    }
    // Runs FN on every world with that world's copy of peer OWNER's fighter.
    void OnCopies(int owner, const std::function<void(ShotFighter&)>& fn) {
        // This plays an animation event as the game does, once on every client's copy. Code that
        // sends a call from such an event therefore sends it twice.
        for (int i = 0; i < 2; ++i)
            p->Run(i, [&] { fn(*Copy(actor[owner])); });
    }
    int FighterView(int owner) {
        // A view id is the same on every client, so asking the master's world is enough.
        return p->Get(0, [&] { return Copy(actor[owner])->GetComponent<engine::net::NetworkView>()->viewID(); });
    }

    // Notes the shots of every world as they appear, relative to the copy of OWNER's fighter there.
    void Step(int frames, int owner = 0) {
        // Frames are stepped one by one and both worlds are read after each, so a shot is noted in
        // the first frame it shows, before it has flown far.
        for (int f = 0; f < frames; ++f) {
            p->Step();
            for (int i = 0; i < 2; ++i)
                p->Run(i, [&] {
                    const ShotFighter* from = Copy(actor[owner]);
                    for (BulletPlayerPUN2* b : engine::FindObjectsOfType<BulletPlayerPUN2>()) {
                        const auto* body = b->GetComponent<engine::Rigidbody2D>();
                        const engine::Vector2 v = body ? body->velocity() : engine::Vector2{};
                        // For a shot already noted, the velocity alone is refreshed: the push
                        // takes effect in a physics step, so the first look may still read zero.
                        // Place, scale, damage and code stay as first seen. Entries are not
                        // removed when a shot goes; Live counts those that still exist.
                        if (auto known = seen[i].find(b->ViewID()); known != seen[i].end()) {
                            known->second.velocity = v;
                            continue;
                        }
                        const engine::Vector3 at = b->transform()->position() - from->transform()->position();
                        seen[i][b->ViewID()] = {at,        b->transform()->localScale(), v, b->damageBullet, b->type,
                                                b->isSkill};
                    }
                });
        }
    }
    // Steps (noting the shots) until PRED holds; over the server the calls take the wall clock's time.
    bool StepUntil(const std::function<bool()>& pred, int owner = 0, int maxFrames = 1200) {
        // The predicate is asked before each frame, so a condition that already holds costs no
        // step, and once more after the last frame.
        for (int f = 0; f < maxFrames; ++f) {
            if (pred()) return true;
            Step(1, owner);
        }
        return pred();
    }
    // Adding a half rounds to the nearest frame: 0.6 s times 60 may come out just below 36, and
    // plain truncation would then lose a frame.
    void StepSeconds(float seconds, int owner = 0) { Step(static_cast<int>(seconds * 60.f + 0.5f), owner); }
    std::set<int> Ids(int i) const {
        std::set<int> ids;
        for (const auto& [id, s] : seen[i])
            ids.insert(id);
        return ids;
    }
    // The view id itself tells which client made the shot. Two calls from two clients give one
    // entry for each actor, while a shot that the master alone makes gives a single entry.
    std::map<int, int> Senders(int i) const {
        std::map<int, int> n;
        for (const auto& [id, s] : seen[i])
            ++n[ActorOfView(id)];
        return n;
    }
    int Live(int i) {
        return p->Get(i, [] { return static_cast<int>(engine::FindObjectsOfType<BulletPlayerPUN2>().size()); });
    }
    // Starts the notes afresh between two parts of a test. A shot still flying would be noted
    // again as new, so the test waits for the old ones to end first.
    void Forget() {
        seen[0].clear();
        seen[1].clear();
    }
};

void ArmBoth(ShotMatch& m, int owner, int idGun, int idWp, bool right = true) {
    // Both copies get the same weapons, damages and 20 bullets. The bullet counts checked later,
    // 19 or 18, are what is left of these 20.
    m.OnCopies(owner, [&](ShotFighter& f) { testing_support::Arm(f, idGun, idWp, kGunDamage, kWpDamage, 20, right); });
}

// A gun shot both clients play, the pistol's look and push, and the sounding pistol's tutorial mark.
void GunShotsOnBothClients(ShotMatch& m) {
    ArmBoth(m, 0, 0, 0);
    // The joiner's copy reads its own damage: its bullets carry it, not the sender's.
    m.p->Run(1, [&] { ShotMatch::Copy(m.actor[0])->damagePlayerGun = 2 * kGunDamage; });
    m.OnCopies(0, [](ShotFighter& f) { f.shots->ShowBulletPistol({0.8f, 0.8f, 0.f}, 0); });
    // Each of the two copies sends one shot to all, so two shots appear in each world.
    ASSERT_TRUE(m.StepUntil([&] { return m.seen[0].size() == 2 && m.seen[1].size() == 2; }));
    // Three more frames give the push time to act before the velocities are compared.
    m.Step(3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Ids(i), m.Ids(0));
        EXPECT_EQ(m.Senders(i), (std::map<int, int>{{m.actor[0], 1}, {m.actor[1], 1}}));
        for (const auto& [id, s] : m.seen[i]) {
            // The same two shots carry 100 in the master's world and 200 in the joiner's, whoever
            // sent them: damage is taken from the receiving copy.
            EXPECT_EQ(s.damage, i == 0 ? kGunDamage : 2 * kGunDamage);
            EXPECT_EQ(s.type, 0);
            EXPECT_EQ(s.scale, (engine::Vector3{-1.f, 1.f, 1.f}));
            EXPECT_NEAR(s.at.y, 0.8f, 1e-4f);
            // Pushed once with (550, 0) over one 0.02 s step, mass 1; made 0.8 ahead, where it was first seen less
            // the whole steps it has flown since.
            EXPECT_NEAR(s.velocity.x, 550.f * 0.02f, 1e-3f);
            EXPECT_EQ(s.velocity.y, 0.f);
            // The speed is 550 x 0.02 = 11, so one step of 0.02 s moves the shot 0.22. A shot
            // first seen at 1.02 has flown (1.02 - 0.8) / 0.22 = 1 step. A number that is not
            // whole would mean a wrong starting place.
            const float steps = (s.at.x - 0.8f) / (s.velocity.x * 0.02f);
            EXPECT_GE(steps, -1e-3f);
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << s.at.x;
        }
        EXPECT_EQ(m.p->Get(i, [&] { return ShotMatch::Copy(m.actor[0])->countBullet; }), 18) << "a bullet a call";
        EXPECT_EQ(m.p->Get(i, [] { return GameManager::TutorialNoSave; }), 5);
    }
}

// The parameter is true for the real room server and false for the in-memory hub.
class CoopShotsOverBoth : public testing::TestWithParam<bool> {};

TEST_P(CoopShotsOverBoth, AShotBothClientsPlayIsMadeTwiceOnEachAndTheWhipOnceByTheMaster) {
    ShotMatch m(GetParam());
    ASSERT_TRUE(m.Start());
    GunShotsOnBothClients(m);

    // The whip, thrown by both copies of the joiner's fighter: eight blades on each client, from the master alone.
    m.StepSeconds(1.f);
    m.Forget();
    ArmBoth(m, 1, 0, 10);
    m.OnCopies(1, [](ShotFighter& f) { f.shots->ShowSkill2Whip(); });
    // The notes are taken relative to fighter 1 from here on. Eight and not sixteen: both copies
    // throw, but only the master's throw makes blades.
    ASSERT_TRUE(m.StepUntil([&] { return m.Live(0) == 8 && m.Live(1) == 8; }, 1));
    m.Step(5, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Ids(i), m.Ids(0));
        EXPECT_EQ(m.Senders(i), (std::map<int, int>{{m.actor[0], 8}}));
        EXPECT_EQ(m.Live(i), 8);
        for (const auto& [id, s] : m.seen[i])
            EXPECT_EQ(s.damage, kWpDamage * 3 / 2);
    }
    m.OnCopies(1, [](ShotFighter& f) {
        f.shots->Skill2WhipReturn(f.transform()->position() + engine::Vector3{0, 1, 0});
    });
    // The blades come back and vanish on both clients within 120 frames; a blade that stayed on
    // one of them would keep its live count above 0.
    EXPECT_TRUE(m.StepUntil([&] { return m.Live(0) == 0 && m.Live(1) == 0; }, 1, 120)) << "recalled and gone in 2 s";
}

// The joiner sends calls on the master's fighter that each break one rule, then the same kind of
// calls within the rules. The target is All, so the joiner's own world has to refuse the bad ones
// as well, and the final set of ids is checked in both.
TEST_P(CoopShotsOverBoth, AHostilePeersShotCallsChangeNothing) {
    ShotMatch m(GetParam());
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 0, 10);
    const int view = m.FighterView(0);
    const int used = view; // the fighter's own view id is in use
    m.p->Run(1, [&] {
        engine::net::NetworkView* v = RoomService::Get().FindView(view);
        const int mine = RoomService::Get().AllocateViewID();
        // This id lies in the master's range, so the joiner has no right to name a new object with
        // it.
        const int masters = m.actor[0] * engine::net::kViewIdsPerActor + 900;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // The bad value is 99, where the lawful call below passes 10. The id is a fresh one of the
        // joiner's own, so it gives no reason to refuse.
        v->RPC("ShowBulletRMRpc", RpcTarget::All, {2, 99, mine});
        // Index 9 is past the row of seven blades, whose last index, 6, is sent lawfully below.
        v->RPC("ShowSkill2DoubleRpc", RpcTarget::All, {9, RoomService::Get().AllocateViewID()});
        v->RPC("ShowSkill1SwordAndShieldRpc", RpcTarget::All, {4, RoomService::Get().AllocateViewID()});
        // A NaN does not cross the room server (the receiver cannot read the frame it comes in): the hub only.
        if (!GetParam())
            v->RPC("ShowBulletPistolRpc", RpcTarget::All,
                   {engine::Vector3{nan, 0.8f, 0.f}, 0, RoomService::Get().AllocateViewID()});
        // The place is 40 from the fighter, while a lawful muzzle lies within about one unit.
        v->RPC("ShowBulletPistolRpc", RpcTarget::All,
               {engine::Vector3{40.f, 0.8f, 0.f}, 0, RoomService::Get().AllocateViewID()});
        // Place and direction are ordinary here; the last number before the id, 1e9, is what
        // breaks the rule.
        v->RPC("LoadBulletRpc", RpcTarget::All,
               {engine::Vector3{0.8f, 0.8f, 0.f}, engine::Vector3{1.f, 0.f, 0.f}, 1e9f,
                RoomService::Get().AllocateViewID()});
        // These two calls fail on the id: the first takes one from the master's range, the second
        // the id the fighter itself holds.
        v->RPC("ShowBulletHammerRpc", RpcTarget::All, {masters});
        v->RPC("ShowSkill3XoayRpc", RpcTarget::All, {used});
        // The whip's blades come from the master alone.
        v->RPC("ShowSkill2WhipRpc", RpcTarget::All,
               {engine::Vector3{3.f, 0.f, 0.f}, engine::Vector3{1.f, -1.f, 0.f}, -45.f, 0,
                RoomService::Get().AllocateViewID()});
    });
    // Nor a blade the master throws without a direction.
    m.p->Run(0, [&] {
        RoomService::Get().FindView(view)->RPC("ShowSkill2WhipRpc", RpcTarget::All,
                                               {engine::Vector3{3.f, 0.f, 0.f}, engine::Vector3{0.f, 0.f, 0.f}, -45.f,
                                                0, RoomService::Get().AllocateViewID()});
    });
    // Over the server the calls need real time to arrive, hence more frames. Nothing is checked
    // yet: the comparison at the end covers the refused calls too, as a shot from one of them
    // would add its id to the set.
    m.Step(GetParam() ? 30 : 3);
    // The same calls in range, sent after them, are made (and, in the sender's order, come after them).
    std::set<int> lawful;
    m.p->Run(1, [&] {
        engine::net::NetworkView* v = RoomService::Get().FindView(view);
        const int a = RoomService::Get().AllocateViewID(), b = RoomService::Get().AllocateViewID();
        lawful = {a, b};
        v->RPC("ShowBulletRMRpc", RpcTarget::All, {2, 10, a});
        v->RPC("ShowSkill2DoubleRpc", RpcTarget::All, {6, b});
        // A view id already in use names no new object.
        v->RPC("ShowBulletHammerRpc", RpcTarget::All, {a});
    });
    // At least two and not exactly two, so that a surplus shot does not stall the wait but fails
    // the comparison of ids below.
    ASSERT_TRUE(m.StepUntil([&] { return m.seen[0].size() >= 2 && m.seen[1].size() >= 2; }));
    m.Step(5);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Ids(i), lawful);
        // All 20 bullets are left: the refused pistol calls used none, and the charge shot's
        // bullet is counted by its caller, not by the call.
        EXPECT_EQ(m.p->Get(i, [&] { return ShotMatch::Copy(m.actor[0])->countBullet; }), 20);
    }
}

// Each TEST_P above runs twice, and the names end in Hub or Server.
INSTANTIATE_TEST_SUITE_P(HubAndServer, CoopShotsOverBoth, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Server" : "Hub"; });

// Over the hub from here on.
struct HubMatch : ShotMatch {
    HubMatch() : ShotMatch(false) {}
};

TEST(CoopShotsHub, EachReceiverPlacesPushesAndArmsItsShotAsTheReceivingCopyStands) {
    struct Case {
        const char* name;
        int idGun, idWp;
        bool right;
        std::function<void(CoopShots&)> send;
        // Measured from the receiving copy with its facing already applied, so x is negative for a
        // fighter facing left.
        engine::Vector2 at; // from the copy, as made
        float push;         // along x, signed
        bool mirrored;      // scale (-1, 1, 1)
        int damage, type;
    };
    // Short names that keep the table readable: D for the weapon's damage and G for the gun's.
    const int D = kWpDamage, G = kGunDamage;
    const Case cases[] = {
        {"sniper",
         3,
         0,
         true,
         [](CoopShots& s) {
             s.ShowBulletPistol({0.8f, 0.65f, 0.f}, 1);
         },
         {0.8f, 0.65f},
         550.f,
         true,
         G,
         3},
        {"machine gun keeps its template's code",
         7,
         0,
         false,
         [](CoopShots& s) {
             s.ShowBulletPistol({1.1f, 0.7f, 0.f}, 1);
         },
         {-1.1f, 0.7f},
         -550.f,
         false,
         G,
         0},
        {"mega buster's code is its own",
         10,
         0,
         true,
         [](CoopShots& s) {
             s.ShowBulletPistol({1.1f, 0.5f, 0.f}, 0);
         },
         {1.1f, 0.5f},
         550.f,
         true,
         G,
         10},
        {"hammer", 0, 7, true, [](CoopShots& s) { s.ShowBulletHammer(); }, {1.f, 0.4f}, 450.f, true, D, 9},
        {"hammer facing left",
         0,
         7,
         false,
         [](CoopShots& s) { s.ShowBulletHammer(); },
         {-1.f, 0.4f},
         -450.f,
         false,
         D,
         9},
        {"spin", 0, 4, false, [](CoopShots& s) { s.ShowSkill3Xoay(); }, {-0.4f, 1.f}, -800.f, false, 3 * D, 7},
        {"note", 6, 0, true, [](CoopShots& s) { s.ShowBulletMusic(); }, {0.f, 0.5f}, 400.f, false, G, 3},
    };
    // Every row gets a match of its own, so a shot of an earlier row cannot be mistaken for the
    // one under test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubMatch m;
        ASSERT_TRUE(m.Start());
        ArmBoth(m, 0, c.idGun, c.idWp, c.right);
        // One copy fires this time, the master's, so a single shot is expected in each world.
        m.p->Run(0, [&] { c.send(*ShotMatch::Copy(m.actor[0])->shots); });
        ASSERT_TRUE(m.StepUntil([&] { return m.seen[0].size() == 1 && m.seen[1].size() == 1; }));
        m.Step(3);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const SeenShot& s = m.seen[i].begin()->second;
            const float v = c.push * 0.02f;
            EXPECT_NEAR(s.velocity.x, v, 1e-3f);
            EXPECT_NEAR(s.at.y, c.at.y, 1e-4f);
            // Both parts are negative for a shot flying left, so the count stays positive. The
            // left-facing hammer moves by -450 x 0.02 x 0.02 = -0.18 a step: first seen at -1.18,
            // it has flown 1 step from -1.
            const float steps = (s.at.x - c.at.x) / (v * 0.02f);
            EXPECT_NEAR(steps, std::round(steps), 1e-3f) << s.at.x;
            EXPECT_GE(steps, -1e-3f);
            EXPECT_EQ(s.scale.x, c.mirrored ? -1.f : 1.f);
            EXPECT_EQ(s.damage, c.damage);
            EXPECT_EQ(s.type, c.type);
        }
    }
}

// The pellets of one call share one bullet. Both copies fire, so each world gets 2 x 7 = 14
// pellets.
TEST(CoopShotsHub, TheShotgunMakesSevenPelletsPerSenderAndUsesOneBulletPerCopy) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 2, 0);
    m.OnCopies(0, [](ShotFighter& f) { f.shots->ShowBulletShotGun(); });
    m.Step(3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.Ids(i), m.Ids(0));
        EXPECT_EQ(m.Senders(i), (std::map<int, int>{{m.actor[0], 7}, {m.actor[1], 7}}));
        for (const auto& [id, s] : m.seen[i]) {
            EXPECT_EQ(s.type, 2);
            EXPECT_EQ(s.scale, (engine::Vector3{-1.f, 1.f, 1.f}));
        }
        // 19 and not 18: the bullet is taken when the copy fires, once on each client, and not
        // again for the other client's pellets. The pistol differs, as it takes a bullet for each
        // call received.
        EXPECT_EQ(m.p->Get(i, [&] { return ShotMatch::Copy(m.actor[0])->countBullet; }), 19);
    }
}

TEST(CoopShotsHub, AGunBulletOnACopyWithoutBulletsIsNoShot) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 1, 0);
    // The joiner's copy alone is emptied, while the master's still has its 20, so the two
    // receivers of one call have to decide differently.
    m.p->Run(1, [&] { ShotMatch::Copy(m.actor[0])->countBullet = 0; });
    m.p->Run(0, [&] { ShotMatch::Copy(m.actor[0])->shots->ShowBulletPistol({0.8f, 0.65f, 0.f}, 0); });
    m.Step(3);
    EXPECT_EQ(m.seen[0].size(), 1u);
    EXPECT_TRUE(m.seen[1].empty());
    // The count stays at 0 and does not go below it.
    EXPECT_EQ(m.p->Get(1, [&] { return ShotMatch::Copy(m.actor[0])->countBullet; }), 0);
}

TEST(CoopShotsHub, TheChargeShotsTakeTheirSizeFromTheTypeAndTheirDamageFromHs) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 5, 0, false);
    m.p->Run(0, [&] {
        CoopShots& s = *ShotMatch::Copy(m.actor[0])->shots;
        // The second argument sets the damage: 2 gives 1 x 100 and 10 gives 5 x 100, which fits
        // damage x hs / 2. The first argument chooses the shot and so its code.
        s.ShowBulletRM(0, 2);
        s.ShowBulletRM(2, 10);
    });
    m.Step(3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(m.seen[i].size(), 2u);
        // Multisets are used because the order in which the two shots are noted should not matter.
        std::multiset<int> damages, types;
        for (const auto& [id, s] : m.seen[i]) {
            damages.insert(s.damage);
            types.insert(s.type);
            EXPECT_EQ(s.scale, (engine::Vector3{-1.f, 1.f, 1.f})) << "facing left";
            EXPECT_NEAR(s.at.y, 0.7f, 1e-4f);
            // Facing left, the shot starts at -0.7 and flies away from it, so x can only be at or
            // below that. The small addition covers float rounding.
            EXPECT_LE(s.at.x, -0.7f + 1e-4f);
        }
        EXPECT_EQ(damages, (std::multiset<int>{kGunDamage, 5 * kGunDamage}));
        EXPECT_EQ(types, (std::multiset<int>{0, 4})) << "the small and the large shot's own codes";
        EXPECT_EQ(m.p->Get(i, [&] { return ShotMatch::Copy(m.actor[0])->countBullet; }), 20) << "counted by the caller";
    }
}

TEST(CoopShotsHub, TheDoubleBladesComeOneACallInARowAheadOfEachCopy) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 0, 3, false);
    m.p->Run(0, [&] { ShotMatch::Copy(m.actor[0])->shots->ShowSkill2Double(); });
    // The blades come one after another, so the test runs 36 frames before it counts them.
    m.StepSeconds(0.6f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(m.seen[i].size(), 7u);
        std::multiset<float> xs;
        for (const auto& [id, s] : m.seen[i]) {
            // Rounding to hundredths makes the exact comparison below possible: -120 / 100 gives
            // the same float as the literal -1.2f.
            xs.insert(std::round(s.at.x * 100.f) / 100.f);
            EXPECT_EQ(s.damage, kWpDamage * 3 / 2);
            EXPECT_TRUE(s.skill);
            EXPECT_EQ(s.scale, (engine::Vector3{-1.f, 1.f, 1.f}));
        }
        // The row starts at 0.5 and goes on in steps of 0.7: 0.5 + 6 x 0.7 = 4.7. The sign is the
        // fighter's facing, left.
        EXPECT_EQ(xs, (std::multiset<float>{-0.5f, -1.2f, -1.9f, -2.6f, -3.3f, -4.f, -4.7f}));
    }
}

TEST(CoopShotsHub, TheWhipLeavesNoBladeBehindWhenThrownAgainOrWhenSlotZeroIsEmpty) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 0, 10);
    m.OnCopies(0, [](ShotFighter& f) { f.shots->ShowSkill2Whip(); });
    m.Step(3);
    // Thrown again before the recall: the new blades take the slots and the old ones go.
    m.OnCopies(0, [](ShotFighter& f) { f.shots->ShowSkill2Whip(); });
    m.Step(3);
    // Without the clean-up of the first throw there would be sixteen here, and eight of them would
    // no longer be in a slot that the recall reaches.
    EXPECT_EQ(m.Live(0), 8);
    EXPECT_EQ(m.Live(1), 8);
    m.OnCopies(0, [](ShotFighter& f) {
        // Slot 0 is emptied in both worlds before the recall, which must still bring back the
        // blades in the other seven slots and not stop at the first empty one.
        engine::Destroy(f._sk2Whip[0].get());
        f.shots->Skill2WhipReturn(f.transform()->position() + engine::Vector3{0, 1, 0});
    });
    m.StepSeconds(1.f);
    EXPECT_EQ(m.Live(0), 0);
    EXPECT_EQ(m.Live(1), 0);
    // 16 blades over both throws, since the notes keep the blades that have gone.
    EXPECT_EQ(m.seen[0].size(), 16u);
}

TEST(CoopShotsHub, TheLongSwordLetsSixBladesGoOneASecondFromTwoSecondsOnEachClient) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    m.p->Run(0, [] {
        // The sword is found by its fixed view id and started in the master's world alone, so all
        // six blades that the joiner sees must have come over the network.
        engine::net::NetworkView* view = RoomService::Get().FindView(content::kCoopLongSwordView);
        ASSERT_NE(view, nullptr);
        engine::GameObject* sword = view->gameObject();
        sword->SetActive(true);
        sword->GetComponent<SkillLongSword>()->ChayStart(kWpDamage * 3 / 2);
    });
    std::map<int, int> firstFrame[2];
    // The sixth blade is due at frame 420. Going on to 540 covers the time at which a seventh
    // would come, at 480.
    for (int f = 0; f < 9 * 60; ++f) {
        m.Step(1);
        // emplace leaves an existing entry alone, so the frame kept for each id is the first in
        // which it was seen.
        for (int i = 0; i < 2; ++i)
            for (const auto& [id, s] : m.seen[i])
                firstFrame[i].emplace(id, f);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(firstFrame[i].size(), 6u);
        EXPECT_EQ(m.Senders(i), (std::map<int, int>{{m.actor[0], 6}}));
        std::vector<int> frames;
        // The map is read in the order of the ids. That equals the order in time because each new
        // blade gets a higher id than the one before.
        for (const auto& [id, f] : firstFrame[i])
            frames.push_back(f);
        // Blade k is due at 120 + 60k frames: 120, 180 and so on up to 420. Three frames either
        // way allow for delivery and for the physics steps not falling on the frames.
        for (std::size_t k = 0; k < frames.size(); ++k)
            EXPECT_NEAR(frames[k], 120 + 60 * static_cast<int>(k), 3) << k;
    }
    // Each client's blades carry its own sword's damage: the sword that summoned, twice its summons.
    for (const auto& [id, s] : m.seen[0])
        EXPECT_EQ(s.damage, 2 * (kWpDamage * 3 / 2));
}

TEST(CoopShotsHub, AnEnemyShotHurtsTheCastleOnceAndAFighterCopyWhereverItTouches) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    // Taken from the master, whose castle is the one that decides about hits.
    const float before = m.p->Get(0, [] { return CoopFixture::Castle().curHpMax; });
    // Every client's copy of one enemy shot touches the castle.
    for (int i = 0; i < 2; ++i)
        m.p->Run(i, [] {
            // The shot is made high up, away from everything, and its trigger is called by hand,
            // so the contact happens exactly once in each world.
            engine::GameObject* go = engine::Instantiate(content::CoopEnemyShotTemplate(10), {0.f, 5.f, 0.f});
            auto* shot = go->GetComponent<BulletEnemyPUN>();
            shot->damageBullet = 700;
            shot->OnTriggerEnter2D(CoopFixture::Castle().gameObject()->GetComponentInChildren<engine::Collider2D>());
        });
    m.Step(5);
    // Two contacts of 700, one in each world, cost 700 and not 1400: a hit on the castle counts on
    // the master and is then passed to the joiner.
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(m.p->Get(i, [] { return CoopFixture::Castle().curHpMax; }), before - 700.f) << i;
    // A fighter copy is hurt on the client whose shot copy touched it, the slowing shot only slows it.
    m.p->Run(1, [&] {
        ShotFighter* f = ShotMatch::Copy(m.actor[0]);
        // Two shots touch the copy, but only one of them is taken as damage; the other adds one to
        // slows.
        for (int code : {10, 18}) {
            engine::GameObject* go = engine::Instantiate(content::CoopEnemyShotTemplate(code), {0.f, 5.f, 0.f});
            go->GetComponent<BulletEnemyPUN>()->damageBullet = 700;
            go->GetComponent<BulletEnemyPUN>()->OnTriggerEnter2D(f->GetComponent<engine::Collider2D>());
        }
    });
    m.Step(2);
    EXPECT_EQ(m.p->Get(1, [&] { return ShotMatch::Copy(m.actor[0])->taken.size(); }), 1u);
    EXPECT_EQ(m.p->Get(1, [&] { return ShotMatch::Copy(m.actor[0])->slows; }), 1);
    // The master's copy of the same fighter has taken nothing, as no shot touched it in that
    // world.
    EXPECT_TRUE(m.p->Get(0, [&] { return ShotMatch::Copy(m.actor[0])->taken.empty(); }));
}

// On each client, an enemy of its own standing at the fighter copy's x + DX.
std::vector<testing_support::ShotEnemy*> EnemiesAt(ShotMatch& m, int owner, float dx) {
    // The index is the peer. Each pointer belongs to that peer's world, so it is to be followed
    // only inside Run or Get for the same peer.
    std::vector<testing_support::ShotEnemy*> out(2);
    for (int i = 0; i < 2; ++i)
        m.p->Run(i, [&] {
            const float x = ShotMatch::Copy(m.actor[owner])->transform()->position().x;
            out[static_cast<std::size_t>(i)] = &testing_support::MakeShotEnemy(x + dx);
        });
    return out;
}

// The number of running effects serves as both start and end signal: above 0 the effect is there,
// back at 0 it has ended.
int CountEffects(int i, ShotMatch& m) {
    return m.p->Get(i, [] { return static_cast<int>(engine::FindObjectsOfType<CompleteAnim>().size()); });
}

// These effects are made by each client for itself and not sent, so every client has its own
// enemy, and its hits are read in its own world.
TEST(CoopShotsHub, EachClientsOwnSkillEffectsHitItsOwnEnemiesAndEndThereWithoutAView) {
    struct Case {
        const char* name;
        int idWp;
        std::function<void(ShotFighter&)> use;
        int damage, wayMove;
        bool isG, isSkill;
    };
    const Case cases[] = {
        {"mace", 11, [](ShotFighter& f) { f.shots->ShowSkill2Chuy(); }, 4 * kWpDamage, 0, false, true},
        {"cloud", 5, [](ShotFighter& f) { f.shots->ShowSkill3Cloud(); }, 2 * kWpDamage, 0, false, true},
        {"laser", 0,
         [](ShotFighter& f) {
             f.shots->ShowbulletLaze({0.5f, 0.55f, 0.f});
         },
         kGunDamage / 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HubMatch m;
        ASSERT_TRUE(m.Start());
        ArmBoth(m, 0, 4, c.idWp);
        const std::vector<testing_support::ShotEnemy*> enemies = EnemiesAt(m, 0, 1.5f);
        m.OnCopies(0, c.use);
        // The effect must first be seen on both. Without this wait, the next one would be
        // satisfied at once, before anything had begun.
        ASSERT_TRUE(m.StepUntil([&] { return CountEffects(0, m) > 0 && CountEffects(1, m) > 0; }, 0, 60));
        EXPECT_TRUE(m.StepUntil([&] { return CountEffects(0, m) == 0 && CountEffects(1, m) == 0; }, 0, 600))
            << "each ends on its own client";
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const std::vector<testing_support::ShotHit> hits =
                m.p->Get(i, [&] { return enemies[static_cast<std::size_t>(i)]->hits; });
            ASSERT_FALSE(hits.empty());
            // Every hit is compared, not just the first, because an effect may strike the same
            // enemy several times.
            for (const testing_support::ShotHit& h : hits) {
                EXPECT_EQ(h.damage, c.damage);
                EXPECT_EQ(h.wayMove, c.wayMove);
                EXPECT_EQ(h.isG, c.isG);
                EXPECT_EQ(h.isSkill, c.isSkill);
            }
        }
    }
}

TEST(CoopShotsHub, TheLaserFollowsItsFighterAndUsesABulletOfEachCopy) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 4, 0, false);
    m.OnCopies(0, [](ShotFighter& f) { f.shots->ShowbulletLaze({0.5f, 0.55f, 0.f}); });
    // No frame is stepped: the beam must exist in each world as soon as the call returns.
    for (int i = 0; i < 2; ++i)
        m.p->Run(i, [&] {
            ShotFighter* f = ShotMatch::Copy(m.actor[0]);
            // One bullet is gone, not two, as the beam is not sent and so no second call comes in
            // from the other client.
            EXPECT_EQ(f->countBullet, 19);
            CompleteAnim* beam = engine::FindObjectOfType<CompleteAnim>();
            ASSERT_NE(beam, nullptr);
            // The beam is a child of the fighter's transform, so it moves with the fighter and
            // needs no code to follow.
            EXPECT_EQ(beam->transform()->parent(), f->transform());
            EXPECT_FALSE(beam->isR);
            EXPECT_EQ(beam->transform()->localScale().x, -1.f);
        });
}

TEST(CoopShotsHub, TheWhipsSwordsTheScythesZonesAndTheShieldWallReachTheCoopEnemyOnEachClient) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    ArmBoth(m, 0, 0, 10);
    // In front of the fighter, who faces right by default. The scythe's enemy further down stands
    // at -1, behind it, so the zone has to reach backwards too.
    std::vector<testing_support::ShotEnemy*> ahead = EnemiesAt(m, 0, 2.f);
    m.OnCopies(0, [](ShotFighter& f) { f.ShowSkill3Whip(); });
    m.StepSeconds(3.f);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        m.p->Run(i, [&] {
            const auto& e = *ahead[static_cast<std::size_t>(i)];
            ASSERT_FALSE(e.hits.empty());
            // The first hit is the one checked, since the swords go on striking during the 3 s.
            EXPECT_EQ(e.hits[0].damage, 2 * kWpDamage);
            EXPECT_EQ(e.hits[0].wayMove, Hit::kIndirect);
            EXPECT_EQ(e.socks, 1) << "the first strike stuns";
        });
    }

    ArmBoth(m, 0, 0, 8);
    std::vector<testing_support::ShotEnemy*> close = EnemiesAt(m, 0, -1.f);
    m.OnCopies(0, [](ShotFighter& f) { f.ShowSkill2Scythe(); });
    m.Step(5);
    for (int i = 0; i < 2; ++i)
        m.p->Run(i, [&] {
            const auto& e = *close[static_cast<std::size_t>(i)];
            // Exactly one hit within 5 frames: the zone must not strike the same enemy again on
            // each frame of contact.
            ASSERT_EQ(e.hits.size(), 1u) << i;
            EXPECT_EQ(e.hits[0].damage, kWpDamage / 2);
            EXPECT_TRUE(e.hits[0].isSkill);
        });

    // The wall has no arena team in co-op; it stops an enemy shot, which hurts no one.
    ArmBoth(m, 0, 0, 6);
    m.OnCopies(0, [](ShotFighter& f) { f.ShowShieldSpecial(); });
    for (int i = 0; i < 2; ++i)
        m.p->Run(i, [&] {
            ShieldSkillController* wall = engine::FindObjectOfType<ShieldSkillController>();
            ASSERT_NE(wall, nullptr);
            EXPECT_EQ(wall->team, 0);
            engine::GameObject* go = engine::Instantiate(content::CoopEnemyShotTemplate(10), {0.f, 5.f, 0.f});
            auto* shot = go->GetComponent<BulletEnemyPUN>();
            shot->damageBullet = 500;
            // The weak reference turns empty when the shot is destroyed, so it can be asked after
            // the trigger call, where the plain pointer could not be used any more.
            const engine::WeakRef<BulletEnemyPUN> alive = shot;
            shot->OnTriggerEnter2D(wall->gameObject()->GetComponentInChildren<engine::Collider2D>());
            EXPECT_FALSE(alive);
            // The shot carried a damage of 500, so an empty list means that none of it reached the
            // fighter behind the wall.
            EXPECT_TRUE(ShotMatch::Copy(m.actor[0])->taken.empty());
        });
}

TEST(CoopShotsHub, TheLongSwordStrikesTheCoopEnemyAroundIt) {
    HubMatch m;
    ASSERT_TRUE(m.Start());
    testing_support::ShotEnemy* enemy = nullptr;
    m.p->Run(0, [&] {
        engine::GameObject* sword = RoomService::Get().FindView(content::kCoopLongSwordView)->gameObject();
        // The enemy is placed from the sword's own position and not the fighter's, because the
        // sword is an object of the scene with a place of its own.
        enemy = &testing_support::MakeShotEnemy(sword->transform().position().x + 2.f);
        sword->SetActive(true);
        sword->GetComponent<SkillLongSword>()->ChayStart(kWpDamage);
    });
    m.StepSeconds(3.f);
    m.p->Run(0, [&] {
        ASSERT_FALSE(enemy->hits.empty());
        // The strike carries the number given to ChayStart unchanged, 60, unlike the blades, which
        // carry twice that number.
        EXPECT_EQ(enemy->hits[0].damage, kWpDamage);
        EXPECT_EQ(enemy->hits[0].wayMove, 2);
        EXPECT_TRUE(enemy->hits[0].isSkill);
    });
}

} // namespace
