// The co-op fighter on two real games over the real room server on a loopback port (WebSocket): every copy shows
// its owner's models, levels and name, follows its owner's stream and position, counts a medal once, and a hostile
// peer's presses and calls on the other's fighter change nothing there.
#include "support/CoopFighterFixture.h"
#include "support/RoomServerProcess.h"

#include "defense/DefensePUN.h"
#include "defense/MedalPUN.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;
using engine::net::RpcTarget;

namespace {

TEST(CoopFighterServer, TwoFightersOverTheRoomServer) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    const int port = server.port();
    FighterMatch m([port] { return std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port); });
    ASSERT_TRUE(m.ok);
    // The owner's loadout on the other copy, and its name.
    m.p.Run(1, [] {
        PlayerPUN& host = *Other();
        EXPECT_EQ(host.MeleeSkeleton()->dataName(), "Wp/3");
        EXPECT_EQ(host.GunSkeleton()->dataName(), "Gun/5");
        EXPECT_EQ(host.levelWeaponFake, 3);
        EXPECT_EQ(host.levelGunFake, 1);
        EXPECT_EQ(host.namePlayer, "Alice");
    });
    m.p.Run(0, [] {
        PlayerPUN& guest = *Other();
        EXPECT_EQ(guest.MeleeSkeleton()->dataName(), "Wp/9");
        EXPECT_EQ(guest.idSkinFake, 14);
        EXPECT_EQ(guest.namePlayer, "Bobby");
    });
    // The owner walks, then stands: its copy closes in.
    for (int i = 0; i < 30; ++i) {
        m.p.Run(0, [] { Own()->OnMoveJoy({-1.f, 0.f}); });
        m.p.Step();
    }
    m.p.Run(0, [] { Own()->OnStopPlayer(); });
    EXPECT_TRUE(m.p.StepUntil(
        [&] {
            const float owner = m.p.Get(0, [] { return Own()->transform()->position().x; });
            const float copy = m.p.Get(1, [] { return Other()->transform()->position().x; });
            return std::abs(owner - copy) < 0.5f;
        },
        300));
    // A hostile peer's presses, fall, skin and name on the host's fighter.
    const auto snapshot = [] {
        PlayerPUN& f = *Own();
        return std::make_tuple(f.isAttack, f.isGun, f.isJump, f.isSkill1, f.isNga, f.skinShown, f.namePlayer);
    };
    m.p.StepUntil([&] { return m.p.Get(0, [] { return !Own()->isAttack && !Own()->isNga; }); }, 300);
    const auto before = m.p.Get(0, snapshot);
    m.p.Run(1, [] {
        engine::net::NetworkView& host = *Other()->GetComponent<engine::net::NetworkView>();
        for (const char* press :
             {"OnclickAttackRpc", "OnclickGunRpc", "OnclickJumpRpc", "OnclickSkill1Rpc", "NgaXuong"})
            host.RPC(press, RpcTarget::Others);
        host.RPC("SetEquipmentWpRpc", RpcTarget::Others, {3});
        host.RPC("SetName", RpcTarget::Others, {std::string(10000, 'x')});
    });
    m.p.Step(60);
    EXPECT_EQ(m.p.Get(0, snapshot), before);
    // A medal both fighters pick up counts once on each client.
    const auto medals = [&](int i) { return m.p.Get(i, [] { return GameManager::medalDrop; }); };
    const int before0 = medals(0), before1 = medals(1);
    m.p.Run(0, [] {
        DefensePUN::instance->GetComponent<engine::net::NetworkView>()->RPC(
            "DropMedal", RpcTarget::All,
            {engine::Vector3{0.f, 0.f, 0.f}, engine::net::RoomService::Get().AllocateViewID()});
    });
    ASSERT_TRUE(
        m.p.StepUntil([&] { return m.p.Get(1, [] { return engine::FindObjectOfType<MedalPUN>() != nullptr; }); }, 300));
    for (int i = 0; i < 2; ++i)
        m.p.Run(i, [] {
            if (MedalPUN* medal = engine::FindObjectOfType<MedalPUN>())
                Own()->OnTriggerEnter2D(medal->GetComponent<engine::Collider2D>());
        });
    m.p.StepUntil([&] { return medals(0) > before0 && medals(1) > before1; }, 300);
    m.p.Step(30);
    EXPECT_EQ(medals(0), before0 + 1);
    EXPECT_EQ(medals(1), before1 + 1);
}

} // namespace
