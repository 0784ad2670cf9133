// The co-op fighter on two real games over the in-memory room hub in lock-step: each game spawns its own fighter
// and holds a copy of the other's. Loadouts on both copies, the stream, the presses and their calls, the scans,
// statuses and hits, and a hostile peer. The enemies are the match's stand-ins.
#include "support/CoopFighterFixture.h"

#include "combat/MeleeTarget.h"
#include "defense/PlayerPUN.h"
#include "hero/CameraFollow.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/input/Input.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "state/Data.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

using engine::net::MemoryHub;
using engine::net::NetArgs;
using engine::net::NetValue;
using engine::net::RpcTarget;
using namespace testing_support;

namespace {
TEST(CoopFighter, EveryCopyStartsWithItsOwnersModelsAndStats) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    for (int owner = 0; owner < 2; ++owner) {
        const int wp = owner == 0 ? 3 : 9, gun = owner == 0 ? 5 : 2;
        for (int client = 0; client < 2; ++client) {
            const bool own = client == owner;
            m.p.Run(client, [&] {
                PlayerPUN& f = own ? *Own() : *Other();
                EXPECT_EQ(f.idWp, wp);
                EXPECT_EQ(f.idGun, gun);
                EXPECT_EQ(f.MeleeSkeleton()->dataName(), "Wp/" + std::to_string(wp));
                EXPECT_EQ(f.GunSkeleton()->dataName(), "Gun/" + std::to_string(gun));
            });
        }
        // Stats worked out on the other client from the owner's levels are the owner's.
        const auto stats = [](PlayerPUN& f) {
            return std::vector<float>{static_cast<float>(f.damagePlayerWp),
                                      static_cast<float>(f.damagePlayerGun),
                                      static_cast<float>(f.dodge),
                                      static_cast<float>(f.percentDmg),
                                      f.currentHealth,
                                      f.maxBulletGun,
                                      f.atkSpeedWp,
                                      f.atkSpeedGun,
                                      static_cast<float>(f.maxEff)};
        };
        EXPECT_EQ(m.p.Get(owner, [&] { return stats(*Own()); }), m.p.Get(1 - owner, [&] { return stats(*Other()); }))
            << owner;
    }
    // After the first updates the 35 values of each copy are its owner's.
    for (int owner = 0; owner < 2; ++owner) {
        auto [own, copy] = m.Values(owner);
        EXPECT_EQ(own, copy) << owner;
    }
    // No skin: no skin bonus, and the copies know it; skin 14's special is a damage bonus.
    m.p.Run(1, [] {
        PlayerPUN& host = *Other();
        EXPECT_EQ(host.levelSkinFake, -1);
        EXPECT_EQ(host.damageSkin, 0);
        EXPECT_EQ(host.healthSkin, 0.f);
        EXPECT_EQ(host.dodge, 0);
    });
    m.p.Run(0, [] {
        PlayerPUN& guest = *Other();
        EXPECT_EQ(guest.levelSkinFake, 2);
        EXPECT_EQ(guest.idSkinFake, 14);
        EXPECT_EQ(guest.percentDmg, Data::specialSkin.At(14, 2));
    });
}

TEST(CoopFighter, SkinsGunsAndPetsByTheLoadoutRule) {
    // Skin 14 at level 3 with a sniper rifle at level 1; skin 1 and skin 4 give no damage bonus; pet 3 gives 30.
    for (const auto& [loadout, percent] : std::vector<std::pair<Loadout, int>>{
             {{0, 1, 3, 1, 14, 3}, Data::specialSkin.At(14, 2)},
             {{0, 1, 3, 1, 1, 2}, 0},
             {{0, 1, 3, 1, 4, 2}, 0},
             {{0, 1, 3, 1, -1, 0, 3}, 30},
         }) {
        FighterMatch m(loadout, {1, 1, 0, 0});
        ASSERT_TRUE(m.ok);
        m.p.Run(0, [&, percent = percent] {
            PlayerPUN& f = *Own();
            EXPECT_EQ(f.percentDmg, percent);
            const int c = f.damagePlayer + Data::damageGun.At(3, 0);
            EXPECT_EQ(f.damagePlayerGun, 3 * (c + f.percentDmg * c / 100)) << "the sniper rifle triples";
        });
        // A saved gun level 0 reads level 1 on the owned copy, and the save keeps it.
        m.p.Run(1, [&, l = loadout] {
            EXPECT_EQ(GameManager::levelGun[0], 1);
            EXPECT_EQ(Other()->levelSkinFake, l.skin >= 0 ? l.skinLevel - 1 : -1);
        });
    }
}

TEST(CoopFighter, BulletIconsBySixteenths) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(1, [] {
        PlayerPUN& f = *Other();
        for (const auto& [bullets, lit] : std::vector<std::pair<int, int>>{{8, 7}, {16, 16}, {1, 0}, {2, 1}}) {
            f.maxBulletGun = 16.f;
            f.countBullet = bullets;
            f.Checkbangdan();
            int shown = 0;
            for (const auto& icon : f.bulletGunAll)
                shown += icon && icon->activeSelf() ? 1 : 0;
            EXPECT_EQ(shown, lit) << bullets;
        }
    });
}

TEST(CoopFighter, AStreamUpdateIsCheckedWholeThenAppliedOrDropped) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m.p.Run(1, [nan] {
        PlayerPUN& f = *Other();
        NetArgs good = f.StreamValues();
        good.insert(good.end(), {3.f, -2.2f, 0.f, 0.f, 0});
        ASSERT_EQ(f.StreamValues().size(), static_cast<std::size_t>(PlayerPUN::kStreamValues));
        // A round trip in order: another copy's values come back field by field.
        NetArgs changed = good;
        changed[5] = 7;      // countBullet
        changed[9] = 1234;   // damagePlayerWp
        changed[13] = 10.f;  // HealthMaxPlayer
        changed[18] = false; // isright
        changed[33] = 2;     // numberAttack
        changed[34] = 0.25f; // crrTime
        EXPECT_TRUE(f.ApplyStream(changed, 1));
        EXPECT_EQ(f.countBullet, 7);
        EXPECT_EQ(f.damagePlayerWp, 1234);
        EXPECT_EQ(f.HealthMaxPlayer, 10.f);
        EXPECT_FALSE(f.isright);
        EXPECT_EQ(f.numberAttack, 2);
        EXPECT_EQ(f.crrTime, 0.25f);
        NetArgs expected(changed.begin(), changed.begin() + PlayerPUN::kStreamValues);
        EXPECT_EQ(f.StreamValues(), expected);
        // The form follows the streamed flag.
        changed[27] = true; // isGun
        EXPECT_TRUE(f.ApplyStream(changed, 1));
        EXPECT_TRUE(f.playerchild[1]->activeSelf());
        EXPECT_FALSE(f.playerchild[0]->activeSelf());
        EXPECT_EQ(f.skeletonAnimationHead.get(), f.GunSkeleton());
        changed[27] = false;
        EXPECT_TRUE(f.ApplyStream(changed, 1));
        EXPECT_TRUE(f.playerchild[0]->activeSelf());
        EXPECT_EQ(f.skeletonAnimationHead.get(), f.MeleeSkeleton());

        const NetArgs before = f.StreamValues();
        struct Bad {
            std::size_t at;
            NetValue value;
        };
        for (const Bad& bad : std::vector<Bad>{{0, 11},                   // idGun
                                               {1, -1},                   // idWp
                                               {1, std::string("sword")}, // a wrong type
                                               {3, 2},                    // Run
                                               {5, -1},                   // countBullet
                                               {9, 2147483647},           // damage
                                               {12, nan},                 // maxBulletGun
                                               {13, 1e9f},                // health above its maximum
                                               {20, 1},                   // a flag as an int
                                               {34, nan},                 // crrTime
                                               {35, 1e6f}}) {             // the position
            NetArgs v = good;
            // Every field before it also changed: none of it may be kept.
            v[5] = 3;
            v[13] = 5.f;
            v[bad.at] = bad.value;
            EXPECT_FALSE(f.ApplyStream(v, 1)) << bad.at;
            EXPECT_EQ(f.StreamValues(), before) << bad.at;
        }
        NetArgs shorter = good;
        shorter.pop_back();
        EXPECT_FALSE(f.ApplyStream(shorter, 1));
        EXPECT_EQ(f.StreamValues(), before);
    });
}

TEST(CoopFighter, OwnersLoadoutIsCheckedBeforeTheCopyStarts) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] {
        PlayerPUN& f = *Other();
        const NetArgs lawful = PlayerPUN::OwnerData();
        for (const auto& [at, value] : std::vector<std::pair<std::size_t, int>>{
                 {0, 12}, {0, -1}, {1, 11}, {2, 15}, {2, -2}, {3, 999}, {4, -1}, {5, 99}, {8, 99}, {21, 99}}) {
            NetArgs bad = lawful;
            bad[at] = value;
            const int wp = f.idWp, gun = f.idGun, skin = f.idSkinFake;
            EXPECT_FALSE(f.ApplyOwnerData(bad)) << at;
            EXPECT_EQ(f.idWp, wp);
            EXPECT_EQ(f.idGun, gun);
            EXPECT_EQ(f.idSkinFake, skin);
        }
        NetArgs shorter = lawful;
        shorter.pop_back();
        EXPECT_FALSE(f.ApplyOwnerData(shorter));
        EXPECT_TRUE(f.ApplyOwnerData(lawful));
    });
}

TEST(CoopFighter, ScansHitTheirSideWithinTheReachAndRollTheWeaponsStatus) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        const float x = f.transform()->position().x;
        f.maxEff = 0;
        for (const bool right : {true, false}) {
            ScriptedEnemy* at = AddEnemyAt(x);
            ScriptedEnemy* rim = AddEnemyAt(right ? x + 1.5f : x - 1.5f);
            f.isright = right;
            f.HitEnemyBefore(1.5f, 0, 100, false);
            f.HitEnemyAfter(1.5f, 0, 100, false);
            EXPECT_EQ(at->hits.size(), right ? 2u : 0u) << right;
            EXPECT_TRUE(rim->hits.empty()) << right;
            RemoveScripted();
        }
        f.isright = true;
        // The double blade burns at 100, never at 0; the whip puts nothing on even at 100.
        for (const auto& [weapon, chance, statuses] :
             std::vector<std::tuple<int, int, int>>{{3, 0, 0}, {3, 100, 10}, {10, 100, 0}, {2, 100, 10}}) {
            ScriptedEnemy* e = AddEnemyAt(x + 0.5f);
            f.idWp = weapon;
            f.maxEff = chance;
            for (int i = 0; i < 10; ++i)
                f.HitEnemyBefore(1.5f, 0, 100, false);
            EXPECT_EQ(e->statuses(), statuses) << weapon << " " << chance;
            RemoveScripted();
        }
        f.idWp = 3;
    });
}

TEST(CoopFighter, PressesGoToEveryCopyOnceAndOnlyFromTheOwner) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    std::atomic<int> attacks{0}, gun6{0};
    m.p.Run(1, [&] {
        CountCalls(*Other(), "OnclickAttackRpc", engine::net::CallSender::Owner, attacks);
        CountCalls(*Other(), "Gun6Rpc", engine::net::CallSender::Anyone, gun6);
    });
    // A held attack button and a held joystick with the melee weapon out: one call a frame, no release.
    for (int i = 0; i < 60; ++i) {
        m.p.Run(0, [] {
            Own()->OnclickAttack();
            Own()->OnMoveJoy({1.f, 0.f});
        });
        m.p.Step();
    }
    m.p.Step(20);
    EXPECT_EQ(attacks.load(), 60);
    EXPECT_EQ(gun6.load(), 0);
}

TEST(CoopFighter, OnePressStartsTheSameActionOnEveryCopy) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] { Own()->OnclickAttack(); });
    EXPECT_TRUE(m.p.StepUntil(
        [&] {
            return m.p.Get(0, [] { return Current(*Own()) == "attack1"; }) &&
                   m.p.Get(1, [] { return Current(*Other()) == "attack1"; });
        },
        120));
    // The gun press draws the gun on both copies.
    m.p.StepUntil([&] { return m.p.Get(0, [] { return !Own()->isAttack; }); }, 300);
    m.p.Run(0, [] { Own()->OnclickGun(); });
    EXPECT_TRUE(m.p.StepUntil(
        [&] { return m.p.Get(0, [] { return Own()->isGun; }) && m.p.Get(1, [] { return Other()->isGun; }); }, 120));
}

TEST(CoopFighter, GatesOfThePresses) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        // The fourth blow of the scythe blocks a new attack, not the gun.
        f.isAtk4 = true;
        f.OnclickAttackRpc();
        EXPECT_FALSE(f.isAttack);
        f.OnclickGunRpc();
        EXPECT_TRUE(f.isAttack);
        EXPECT_TRUE(f.isGun);
        f.CheckFinish();
        // A stun blocks the jump and skill 1, not skill 3.
        f.isSock = true;
        f.OnclickJump();
        f.OnclickSkill1();
    });
    m.p.Step(5);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        EXPECT_FALSE(f.isJump);
        EXPECT_FALSE(f.isSkill1);
        f.OnclickSkill3();
        EXPECT_TRUE(f.isSkill3);
        f.isSock = false;
        f.CheckFinish();
        // A report with x exactly 0 faces and runs right.
        f.isright = false;
        f.OnMoveJoy({0.f, 0.3f});
        EXPECT_TRUE(f.isright);
        EXPECT_EQ(f.Run, 1);
        f.OnStopPlayer();
    });
}

TEST(CoopFighter, AHeldGuitarPlaysItsBeamAndOneMoveLetsItGo) {
    FighterMatch m({3, 1, 6, 1});
    ASSERT_TRUE(m.ok);
    std::atomic<int> releases{0};
    m.p.Run(1, [&] { CountCalls(*Other(), "Gun6Rpc", engine::net::CallSender::Anyone, releases); });
    // The gun button held for half a second: one press a frame.
    for (int i = 0; i < 30; ++i) {
        m.p.Run(0, [] { Own()->OnclickGun(); });
        m.p.Step();
    }
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        EXPECT_EQ(Current(f), "attack2");
        EXPECT_TRUE(f.skeletonAnimationHead->state.GetCurrent(0)->loop());
    });
    // Moving lets it go once; the joystick keeps reporting, and nothing more is sent.
    for (int i = 0; i < 30; ++i) {
        m.p.Run(0, [] { Own()->OnMoveJoy({1.f, 0.f}); });
        m.p.Step();
    }
    m.p.Step(10);
    EXPECT_EQ(releases.load(), 1);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        EXPECT_FALSE(f.music);
        EXPECT_FALSE(f.isFocus);
        EXPECT_FALSE(f.isAttack);
    });
}

TEST(CoopFighter, TheMegaBusterFiresItsChargedShotOnlyAfterFourTenths) {
    for (const auto& [frames, charged] : std::vector<std::pair<int, bool>>{{18, false}, {26, true}}) {
        FighterMatch m({3, 1, 5, 1});
        ASSERT_TRUE(m.ok);
        for (int i = 0; i < frames; ++i) {
            m.p.Run(0, [] { Own()->OnclickGun(); });
            m.p.Step();
        }
        m.p.Run(0, [] { Own()->Gun6(); });
        bool seen = m.p.Get(0, [] { return Current(*Own()) == "attack3"; });
        for (int i = 0; i < 10 && !seen; ++i) {
            m.p.Step();
            seen = m.p.Get(0, [] { return Current(*Own()) == "attack3"; });
        }
        EXPECT_EQ(seen, charged) << frames;
    }
    // Its bar fills with the hold: half at one second, full from two.
    FighterMatch m({3, 1, 5, 1});
    ASSERT_TRUE(m.ok);
    const auto bar = [&] { return m.p.Get(0, [] { return Own()->clipPowerGun6->clipRect().x; }); };
    for (const auto& [frames, x] : std::vector<std::pair<int, float>>{{60, -0.5f}, {60, 0.f}, {30, 0.f}}) {
        for (int i = 0; i < frames; ++i) {
            m.p.Run(0, [] { Own()->OnclickGun(); });
            m.p.Step();
        }
        EXPECT_NEAR(bar(), x, 0.05f) << frames;
    }
}

TEST(CoopFighter, TheScenesControlsDriveTheOwnFighterOnEveryCopy) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        EXPECT_TRUE(f.allSkill[0] && f.allSkill[2]);
        EXPECT_TRUE(f.btnAtk && f.btnGun);
        ASSERT_TRUE(f.clipHealth && f.textmeshHP);
        EXPECT_EQ(f.textmeshHP->text(), std::to_string(GameManager::totalHP));
        ASSERT_TRUE(f.CMR);
        EXPECT_EQ(f.CMR->Player.get(), f.gameObject());
    });
    // The movement key steers through the joystick: the fighter runs left on both clients.
    m.p.Run(0, [] { engine::Input::PressKey(engine::KeyCode::LeftArrow); });
    m.p.Step(20);
    EXPECT_EQ(m.p.Get(0, [] { return Own()->Run; }), 0);
    EXPECT_TRUE(m.p.StepUntil([&] { return m.p.Get(1, [] { return Other()->Run == 0 && !Other()->isright; }); }, 30));
    m.p.Run(0, [] { engine::Input::ReleaseKey(engine::KeyCode::LeftArrow); });
    m.p.Step(5);
    EXPECT_EQ(m.p.Get(0, [] { return Own()->Run; }), -1);
    // The jump key jumps both copies.
    m.p.peers.Press(0, engine::KeyCode::Space);
    EXPECT_TRUE(m.p.StepUntil([&] { return m.p.Get(1, [] { return Other()->isJump; }); }, 30));
}

namespace {
// Puts this client's own fighter at X on the ground it stands on.
void PlaceOwn(float x) {
    engine::Transform* t = Own()->transform();
    t->SetPosition({x, t->position().y, 0.f});
}
} // namespace

// Two players can pass each other: on the walker's screen the partner's copy is no wall, and the partner's own
// fighter is not pushed aside on the other screen.
TEST(CoopFighter, TheTwoFightersWalkThroughEachOther) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] { PlaceOwn(-3.f); });
    m.p.Run(1, [] { PlaceOwn(0.f); });
    m.p.Step(30);
    m.p.Run(0, [] { engine::Input::PressKey(engine::KeyCode::RightArrow); });
    m.p.Step(120);
    m.p.Run(0, [] { engine::Input::ReleaseKey(engine::KeyCode::RightArrow); });
    EXPECT_GT(m.p.Get(0, [] { return Own()->transform()->position().x; }), 3.f);
    EXPECT_NEAR(m.p.Get(1, [] { return Own()->transform()->position().x; }), 0.f, 0.05f);
    EXPECT_NEAR(m.p.Get(0, [] { return Other()->transform()->position().x; }), 0.f, 0.05f);
}

// Standing together, the two names would cover each other: on each screen the partner's name and ammunition row
// rise over the own fighter's, and come down again once they stand apart.
TEST(CoopFighter, ThePartnersNameRisesOverTheOwnWhileTheyStandTogether) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    const auto rise = [](PlayerPUN& f) { return f.txtPlayerName->transform()->localPosition().y; };
    const auto rowRise = [](PlayerPUN& f) { return f.bulletGunAll[0]->transform().parent()->localPosition().y; };
    const auto lifted = [&](int client) { return m.p.Get(client, [&] { return rise(*Other()) - rise(*Own()); }); };
    m.p.Run(0, [] { PlaceOwn(-3.f); });
    m.p.Run(1, [] { PlaceOwn(0.f); });
    m.p.Step(30);
    EXPECT_FLOAT_EQ(lifted(0), 0.f);
    EXPECT_FLOAT_EQ(lifted(1), 0.f);
    m.p.Run(0, [] { PlaceOwn(0.3f); });
    m.p.Step(30);
    for (int client : {0, 1}) {
        EXPECT_GT(lifted(client), 0.5f) << "client " << client;
        EXPECT_GT(m.p.Get(client, [&] { return rowRise(*Other()) - rowRise(*Own()); }), 0.5f) << "client " << client;
    }
    m.p.Run(0, [] { PlaceOwn(-3.f); });
    m.p.Step(30);
    EXPECT_FLOAT_EQ(lifted(0), 0.f);
    EXPECT_FLOAT_EQ(lifted(1), 0.f);
}

TEST(CoopFighter, TheBladesSoulSwordComesOnlyOnTheOwnersClient) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    for (int client = 0; client < 2; ++client)
        m.p.Run(client, [client] {
            // The guest's blade (weapon 9): its own copy on client 1, the other copy on client 0.
            PlayerPUN& blade = client == 1 ? *Own() : *Other();
            engine::GameObject* soul = engine::GameObject::Create("SoulLongSword");
            soul->SetActive(false);
            blade.SoulLsword = soul;
            PlayerPUNHitActions actions(blade);
            actions.WeaponSkill(WeaponSkillKind::SoulLsword, blade.damagePlayerWp);
            EXPECT_EQ(soul->activeSelf(), client == 1) << client;
            blade.SoulLsword.reset();
            engine::Destroy(soul);
        });
}

} // namespace
