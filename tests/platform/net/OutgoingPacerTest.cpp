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

// Checks both limits of the pacer: the number of messages, over the hub with two worlds, and the
// number of bytes, over a transport that only records. What exceeds the pace waits in order and
// goes out later as the service is stepped or the pacer is polled, and a leave waits behind the
// messages before it. The tests supply the clock and advance it themselves, and they must remove
// it again before the counter it reads goes out of scope.
TEST(OutgoingPace, BurstsPastTheRateLimitArriveWholeInOrderWithinThreeSeconds) {
    struct Case {
        int calls;
        bool leaveAfter;
    };
    for (const Case c : {Case{199, false}, Case{500, false}, Case{300, true}}) {
        SCOPED_TRACE(std::to_string(c.calls) + (c.leaveAfter ? " calls, then a leave" : " calls"));
        // Declared before the fixture so that it outlives the hub, whose clock holds a reference
        // to it.
        std::atomic<int64_t> ms{0};
        NetFixture peers(2);
        peers.hub->SetClock([&] { return ms.load(); });
        for (int i = 0; i < 2; ++i)
            peers.Run(i, [&] {
                // The pacer and the hub read the same counter. On different clocks the pacer could
                // send faster than the room allows.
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
                // The remainder keeps values within the 0 to 100 that "Set" accepts: call 100
                // sends 100 and call 101 sends 0.
                sent.push_back(k % 101);
                v->RPC("Set", RpcTarget::Others, {k % 101});
            }
            // Asked for in the same frame as the calls, while many of them still wait. A leave
            // that overtook them would lose the rest.
            if (c.leaveAfter) RoomService::Get().LeaveRoom();
        });
        int frames = 0;
        const auto got = [&] {
            return peers.Get(1, [&] {
                NetProbe* p = NetFixture::ProbeOf(view);
                return p ? p->got.size() : size_t{0};
            });
        };
        // 1000 / 60 is 16 in whole numbers, so 180 frames advance the clock by 2880 ms, just
        // inside three seconds.
        while (got() < sent.size() && frames < 180) {
            peers.Step();
            ms += 1000 / 60;
            ++frames;
        }
        EXPECT_LT(frames, 180);
        peers.Run(1, [&] {
            ASSERT_NE(NetFixture::ProbeOf(view), nullptr);
            // Comparing the whole list also catches a call that was repeated or out of order.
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
                // The clock refers to this round's ms, which ends with the round.
                OutgoingPacer::SetClock(nullptr);
            });
    }
}

// The byte rate, on a transport that only records what leaves: 8 KiB messages, 16 to a window.
struct Recording : Transport {
    // The pacer takes over the transport, so the record lives in the test and is reached through
    // this pointer. It must outlive the pacer.
    std::vector<std::string>* sent;
    explicit Recording(std::vector<std::string>* out) : sent(out) {}
    void Connect(const std::string&, const std::string&) override {}
    void Disconnect() override {}
    void JoinLobby() override {}
    void LeaveLobby() override {}
    void Matchmake(const MatchRequest&) override {}
    void SendBytes(const std::string& type, const std::string&) override { sent->push_back(type); }
    // Written to the same list as the messages, so its place among them can be checked.
    void LeaveRoom() override { sent->push_back("leave"); }
    void Poll(std::vector<TransportEvent>&) override {}
};

TEST(OutgoingPace, LargeMessagesWaitForTheByteRateInOrder) {
    int64_t ms = 0;
    OutgoingPacer::SetClock([&] { return ms; });
    std::vector<std::string> sent;
    OutgoingPacer pacer(std::make_unique<Recording>(&sent));
    const std::string big(8 * 1024, 'x');
    for (int k = 0; k < 40; ++k)
        pacer.SendBytes(std::to_string(k), big);
    pacer.LeaveRoom();
    // The first 16 messages, 128 KiB together, leave during SendBytes itself without a Poll.
    EXPECT_EQ(sent.size(), 16u);
    std::vector<TransportEvent> events;
    // One millisecond short of the window must release nothing.
    ms = OutgoingPacer::kWindowMs - 1;
    pacer.Poll(events);
    EXPECT_EQ(sent.size(), 16u);
    ms = OutgoingPacer::kWindowMs;
    pacer.Poll(events);
    EXPECT_EQ(sent.size(), 32u);
    ms = 2 * OutgoingPacer::kWindowMs;
    pacer.Poll(events);
    // The last window has room for the remaining 8 messages and the leave: 32 + 8 + 1 = 41. The
    // assertion also guards the indexing below.
    ASSERT_EQ(sent.size(), 41u);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(sent[static_cast<size_t>(k)], std::to_string(k));
    EXPECT_EQ(sent.back(), "leave");
    OutgoingPacer::SetClock(nullptr);
}

} // namespace
