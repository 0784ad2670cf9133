// The room service's outgoing pace over the in-memory hub, on a clock of 1/60 s a frame: a burst of calls
// far past the room's rate limit arrives whole and in order, with no refusal, and a leave asked for
// behind the burst goes after it.
#include "support/NetFixture.h"

#include "platform/core/Log.h"
#include "platform/net/OutgoingPacer.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace engine;
using namespace engine::net;
using testing_support::kProbe;
using testing_support::NetFixture;
using testing_support::NetProbe;

namespace {

TEST(OutgoingPace, BurstsPastTheRateLimitArriveWholeInOrderWithinThreeSeconds) {
    struct Case {
        int calls;
        bool leaveAfter;
    };
    for (const Case c : {Case{199, false}, Case{500, false}, Case{300, true}}) {
        SCOPED_TRACE(std::to_string(c.calls) + (c.leaveAfter ? " calls, then a leave" : " calls"));
        std::atomic<int64_t> ms{0};
        NetFixture peers(2);
        peers.hub->SetClock([&] { return ms.load(); });
        for (int i = 0; i < 2; ++i)
            peers.Run(i, [&] {
                OutgoingPacer::SetClock([&] { return ms.load(); });
                Log::StartCapture();
            });
        peers.ConnectAll();
        peers.MeetInRoom();
        int view = 0;
        // A room object: it stays when its sender leaves.
        peers.Run(0, [&] {
            view = RoomService::Get().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID();
        });
        peers.Step(2);
        std::vector<int> sent;
        peers.Run(0, [&] {
            NetworkView* v = RoomService::Get().FindView(view);
            for (int k = 0; k < c.calls; ++k) {
                sent.push_back(k % 101);
                v->RPC("Set", RpcTarget::Others, {k % 101});
            }
            if (c.leaveAfter) RoomService::Get().LeaveRoom();
        });
        int frames = 0;
        const auto got = [&] {
            return peers.Get(1, [&] {
                NetProbe* p = NetFixture::ProbeOf(view);
                return p ? p->got.size() : size_t{0};
            });
        };
        while (got() < sent.size() && frames < 180) {
            peers.Step();
            ms += 1000 / 60;
            ++frames;
        }
        EXPECT_LT(frames, 180);
        peers.Run(1, [&] {
            ASSERT_NE(NetFixture::ProbeOf(view), nullptr);
            EXPECT_EQ(NetFixture::ProbeOf(view)->got, sent);
        });
        if (c.leaveAfter) {
            peers.Step(3);
            EXPECT_TRUE(peers.Has(1, "leave P1"));
            EXPECT_FALSE(peers.Get(0, [] { return RoomService::Get().InRoom(); }));
        }
        for (int i = 0; i < 2; ++i)
            peers.Run(i, [] {
                EXPECT_FALSE(Log::CapturedContains("rate limit"));
                Log::StopCapture();
                OutgoingPacer::SetClock(nullptr);
            });
    }
}

} // namespace
