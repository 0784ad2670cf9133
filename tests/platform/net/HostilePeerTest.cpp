// A scripted hostile peer on the hub: raw messages past the room service's own checks. The room
// refuses what breaks its rules, the receivers drop what breaks theirs; nothing crashes and the
// honest clients go on.
#include "support/NetFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/Protocol.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::net;
using testing_support::kProbe;
using testing_support::NetFixture;
using testing_support::NetProbe;

namespace {

// Puts a bare transport client into a room beside two honest worlds and sends raw messages from
// it, so no sending RoomService checks them first. What breaks the room's rules comes back to that
// client as a "refused" event, while what the room lets through is judged by the receiving world,
// whose captured log shows what it dropped. The second test has an honest owner write a stream too
// short for its receiver. Svc() is called inside a peer's Run or Get, because the service belongs
// to the world that is running.
RoomService& Svc() { return RoomService::Get(); }

// Take does not empty heard, so a test clears it before the messages whose refusals it wants to
// count.
struct Hostile {
    std::unique_ptr<Transport> t;
    std::vector<TransportEvent> heard;
    void Take() { t->Poll(heard); }
    // Counts refusals with exactly this reason. The size is tested before payload[1] is read, and
    // each match adds one because the condition converts to 0 or 1.
    int Refusals(const std::string& reason) const {
        int n = 0;
        for (const TransportEvent& e : heard)
            n += e.type == "refused" && e.payload.size() == 2 && e.payload[1].AsString() == reason;
        return n;
    }
};

TEST(HostilePeer, RefusedByTheRoomAndTheReceiversWithoutHarm) {
    NetFixture peers(2);
    peers.ConnectAll();
    RoomOptions options;
    // The room itself checks ownership for the calls listed here. "MasterOnly" is not listed, so
    // it travels on and the receiver has to drop it.
    options.ownedCalls = {"OwnerOnly"};
    peers.Run(0, [&] { Svc().CreateRoom("R", options); });
    peers.Step(2);
    peers.Run(1, [] { Svc().JoinRoom("R"); });
    peers.Step(2);
    int view = 0;
    // The view belongs to the first player, who is also the master, so the hostile client is
    // neither its owner nor the master.
    peers.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    peers.Step(2);

    Hostile h{peers.hub->NewClient(), {}};
    h.t->Connect("test_1.0", "Mallory");
    h.t->Matchmake({MatchRequest::Method::Join, "R", {}, {}, 0, "test_1.0", "Mallory"});
    h.Take();
    // The third to join gets actor number 3, which fixes its block of view ids at 3001 and up.
    const int actor = 3;

    struct Case {
        const char* what;
        std::string type;
        std::string bytes;
        const char* reason;
    };
    // The string alone is one byte over the limit, so the message is too large whatever packing
    // adds.
    const std::string big(kMaxMessageBytes + 1, 'x');
    // Each row breaks a rule of the room and names the reason it must give. The byte strings pass
    // their length because a plain literal would end at its first zero byte.
    const Case cases[] = {
        {"oversize", "rpc", PackValues({view, "Set", 0, 0, false, NetArgs{big}}), "too large"},
        {"malformed msgpack", "rpc", std::string("\x93\x01\xc1", 3), "malformed"},
        {"truncated msgpack", "rpc", std::string("\x96\x01", 2), "malformed"},
        {"binary payload", "rpc", std::string("\xc4\x01\x00", 3), "malformed"},
        {"wrong shape", "rpc", PackValues({"x"}), "shape"},
        {"view id out of range", "rpc", PackValues({-5, "Set", 0, 0, false, NetArgs{}}), "range"},
        {"owned call on another's view", "rpc", PackValues({view, "OwnerOnly", 0, 0, false, NetArgs{}}), "not owner"},
        {"stream of another's view", "stream", PackValues({view, 1, NetArgs{1, 1.0, true}}), "not owner"},
        {"destroy of another's view", "destroy", PackValues({view}), "not owner"},
        {"instantiate in another's id block", "inst", PackValues({1005, kProbe, Vector3{}, 0, NetArgs{}, false}),
         "not owner"},
        {"room object from a non-master", "inst", PackValues({500, kProbe, Vector3{}, 0, NetArgs{}, true}),
         "not owner"},
        {"close the room as non-master", "open", PackValues({false}), "not master"},
        {"take the master role", "master", PackValues({actor}), "not master"},
        {"set another's properties", "pprops", PackValues({1, Properties{{"Ready", true}}, NetValue()}), "not allowed"},
        {"unknown message", "boom", PackValues({}), "unknown message"},
        {"event code out of range", "event", PackValues({999, 1, 0}), "range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.heard.clear();
        // SendBytes passes the bytes as they are, where Send packs a list of values. The room
        // answers within the call, so Take finds the refusal without a Step.
        h.t->SendBytes(c.type, c.bytes);
        h.Take();
        EXPECT_EQ(h.Refusals(c.reason), 1);
    }

    // Calls that reach the receivers but break their rules: logged once per sender, dropped.
    peers.Run(0, [] { Log::StartCapture(); });
    // "Set" takes one whole number from 0 to 100, so the first call fails on its type and the
    // second on its range. The room does not check arguments, so both get as far as the receiver.
    h.t->Send("rpc", {view, "Set", 0, 0, false, NetArgs{"seven"}});
    h.t->Send("rpc", {view, "Set", 0, 0, false, NetArgs{1000}});
    h.t->Send("rpc", {view, "MasterOnly", 0, 0, false, NetArgs{}});
    h.t->Send("rpc", {view, "NoSuchCall", 0, 0, false, NetArgs{}});
    // View 3001 lies in the sender's own block, so it does not break the ownership rule that
    // refused the stream above.
    h.t->Send("stream", {actor * 1000 + 1, 1, NetArgs{1}}); // a view nobody has
    peers.Step(2);
    peers.Run(0, [&] {
        NetProbe* p = NetFixture::ProbeOf(view);
        EXPECT_TRUE(p->got.empty());
        EXPECT_TRUE(p->calls.empty());
        EXPECT_TRUE(Log::CapturedContains("\"Set\" from player 3 dropped"));
        EXPECT_TRUE(Log::CapturedContains("\"MasterOnly\" from player 3 dropped: sender is not the master client"));
        EXPECT_TRUE(Log::CapturedContains("\"NoSuchCall\" from player 3 dropped: unknown method"));
        Log::StopCapture();
    });

    // Pacing just under the rate, in bunches a frame apart, is never refused.
    peers.Step(61);
    peers.Run(0, [&] { NetFixture::ProbeOf(view)->got.clear(); });
    h.heard.clear();
    int paced = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        // Multiplying before dividing carries the fraction over to later frames. If the limit were
        // 100, the totals after frames 1, 2 and 3 would be 1, 3 and 4, which averages 90 a second.
        for (; paced < frame * (kMaxMessagesPerSecond - 10) / 60; ++paced)
            h.t->Send("rpc", {view, "Set", 0, 0, false, NetArgs{1}});
        peers.Step();
    }
    h.Take();
    EXPECT_EQ(h.Refusals("rate limit"), 0);
    peers.Step(2);
    EXPECT_EQ(peers.Get(0, [&] { return NetFixture::ProbeOf(view)->got.size(); }), size_t(paced));

    // A flood after a quiet second: past the bucket's burst the room drops the rest and says so once.
    peers.Step(61);
    peers.Run(0, [&] { NetFixture::ProbeOf(view)->got.clear(); });
    h.heard.clear();
    // There is no Step inside the loop, so the bucket cannot refill and exactly kMessageBurst
    // calls get through.
    for (int i = 0; i < kMaxMessagesPerSecond + 50; ++i)
        h.t->Send("rpc", {view, "Set", 0, 0, false, NetArgs{1}});
    h.Take();
    EXPECT_EQ(h.Refusals("rate limit"), 1);
    peers.Step(2);
    EXPECT_EQ(peers.Get(0, [&] { return NetFixture::ProbeOf(view)->got.size(); }), size_t(kMessageBurst));

    // The honest clients are unaffected.
    peers.Run(1, [&] { Svc().FindView(view)->RPC("Set", RpcTarget::Others, {42}); });
    peers.Step(2);
    EXPECT_EQ(peers.Get(0, [&] { return NetFixture::ProbeOf(view)->got.back(); }), 42);
    // The count includes the hostile client: its messages were refused, but it was not put out of
    // the room.
    EXPECT_EQ(peers.Get(1, [] { return Svc().CurrentRoom()->PlayerCount(); }), 3);
}

TEST(HostilePeer, AShortStreamIsRefusedBeforeAnyValueIsRead) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    int view = 0;
    peers.Run(1, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    // One step only, so that the short writer is in place before a full stream can reach peer 0
    // and fill streamed.
    peers.Step(1);
    // The owner's copy writes one value where the stream has three.
    peers.Run(1, [&] {
        // Only the owner's copy changes. Peer 0 keeps its rule of three values and so refuses the
        // stream on its count, before its reader runs.
        Svc().FindView(view)->Observe(
            {ArgSpec::Int(0, 1000000)}, [](NetArgs& out) { out = {1}; }, nullptr);
    });
    peers.Run(0, [] { Log::StartCapture(); });
    peers.Step(10);
    peers.Run(0, [&] {
        EXPECT_TRUE(NetFixture::ProbeOf(view)->streamed.empty());
        EXPECT_TRUE(Log::CapturedContains("\"stream\" from player 2 dropped: expected 3 arguments, got 1"));
        Log::StopCapture();
    });
}

} // namespace
