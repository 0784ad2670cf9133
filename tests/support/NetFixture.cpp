/*
 * Runs several peers through a room session and turns what each one hears into text lines that a
 * test can compare. Each peer has its own thread, world and recorder, and the fixture reaches them
 * by handing functions to that thread. Those functions capture locals by reference, so the code
 * relies on the thread's Run and Get finishing the work before they return. ConnectAll comes
 * before MeetInRoom, and both advance the worlds through Step until the state they wait for is
 * seen on the peers.
 */
#include "support/NetFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace engine;
using namespace engine::net;

namespace testing_support {
namespace {

// Gives scalars by value and other kinds by type name alone, so two different containers of one
// type read the same. Floats go through std::to_string and carry six decimals: 0.5 becomes
// "0.500000".
std::string Text(const NetValue& v) {
    switch (v.type()) {
    case NetType::Nil:
        return "nil";
    case NetType::Bool:
        return v.AsBool() ? "true" : "false";
    case NetType::Int:
        return std::to_string(v.AsInt64());
    case NetType::Float:
        return std::to_string(v.AsDouble());
    case NetType::String:
        return v.AsString();
    default:
        return TypeName(v.type());
    }
}

// Joins the pairs in the container's own order, as in "a=1,b=true"; no properties give an empty
// text.
std::string Text(const Properties& p) {
    std::string out;
    for (const auto& [k, v] : p)
        out += (out.empty() ? "" : ",") + k + "=" + Text(v);
    return out;
}

} // namespace

bool NetRecorder::Has(const std::string& line) const { return Count(line) > 0; }

int NetRecorder::Count(const std::string& line) const {
    // Compares whole lines, so "event 7" does not match "event 7 3 from 2".
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void NetRecorder::OnDisconnected(DisconnectCause c) {
    lines.push_back(std::string("disconnected ") + DisconnectCauseName(c));
}

void NetRecorder::OnRoomListUpdate(const std::vector<RoomInfo>& r) {
    // Replaces the previous list, so rooms holds the latest update while lines keeps the size of
    // each one.
    rooms = r;
    lines.push_back("rooms " + std::to_string(r.size()));
}

// The failure lines carry the code only; the message is dropped, so a change of its wording does
// not affect a test.
void NetRecorder::OnCreateRoomFailed(int code, const std::string&) {
    lines.push_back("create failed " + std::to_string(code));
}
void NetRecorder::OnJoinRoomFailed(int code, const std::string&) {
    lines.push_back("join failed " + std::to_string(code));
}
void NetRecorder::OnJoinRandomFailed(int code, const std::string&) {
    lines.push_back("random failed " + std::to_string(code));
}

void NetRecorder::OnRoomPropertiesUpdate(const Properties& changed, int setter) {
    lines.push_back("room props " + Text(changed) + " by " + std::to_string(setter));
}

void NetRecorder::OnPlayerPropertiesUpdate(const Player& target, const Properties& changed, int setter) {
    lines.push_back("player props " + target.name + " " + Text(changed) + " by " + std::to_string(setter));
}

void NetRecorder::OnEvent(int code, const NetValue& content, int sender) {
    lines.push_back("event " + std::to_string(code) + " " + Text(content) + " from " + std::to_string(sender));
}

void NetProbe::Awake() {
    // Used without a check, so the view must already be on the object; the kProbe template adds it
    // before the probe.
    NetworkView* view = gameObject()->GetComponent<NetworkView>();
    view->RegisterCall("Set", {CallSender::Anyone, {ArgSpec::Int(0, 100)}},
                       [this](const NetArgs& a, const CallInfo&) { got.push_back(a[0].AsInt()); });
    view->RegisterCall("MasterOnly", {CallSender::Master, {}},
                       [this](const NetArgs&, const CallInfo&) { calls.push_back("MasterOnly"); });
    view->RegisterCall("OwnerOnly", {CallSender::Owner, {}},
                       [this](const NetArgs&, const CallInfo&) { calls.push_back("OwnerOnly"); });
    // The specs, the writer and the reader share one order: counter, float, bool. A change to one
    // needs the same change in the others.
    view->Observe(
        {ArgSpec::Int(0, 1000000), ArgSpec::Float(-1000, 1000), ArgSpec::Bool()},
        [this](NetArgs& out) {
            // Raised before it is written, so the first write sends 1, 0.5, false and the second
            // 2, 1.0, true. The reader keeps only the counter.
            ++counter;
            out = {counter, 0.5f * counter, counter % 2 == 0};
        },
        [this](const NetArgs& in, const CallInfo&) { streamed.push_back(in[0].AsInt()); });
}

NetFixture::NetFixture(int count, uint32_t seed) : hub(MemoryHub::Create(seed)) {
    // Hub time is milliseconds derived from the frames stepped, not from the wall: 3 frames give
    // 50, 60 give 1000, and 1 gives 16 as the division rounds down.
    hub->SetClock([this] { return frames_.load() * 1000 / 60; });
    AddPeers(count, [this](int) { return hub->NewClient(); });
}

// Leaves hub null and has each Step sleep a little, since these transports do not follow the frame
// clock.
NetFixture::NetFixture(int count, const MakeTransport& make) : realTime_(true) { AddPeers(count, make); }

void NetFixture::AddPeers(int count, const MakeTransport& make) {
    for (int i = 0; i < count; ++i) {
        auto peer = std::make_unique<Peer>();
        // A plain pointer stays good after the unique_ptr moves into peers_, because the Peer
        // itself does not move.
        Peer* p = peer.get();
        p->thread.Run([&, p, i] {
            // Made on the peer's own thread, with the world first, so the service calls that
            // follow run with it in place.
            p->world = std::make_unique<Scenario>();
            p->recorder = std::make_unique<NetRecorder>();
            RoomService& service = RoomService::Get();
            service.UseTransport(make(i));
            service.AddCallbackTarget(p->recorder.get());
            service.SetNickName("P" + std::to_string(i + 1));
            Resources::Register(kProbe, [](GameObject& go) {
                go.AddComponent<NetworkView>();
                go.AddComponent<NetProbe>();
            });
        });
        peers_.push_back(std::move(peer));
    }
}

NetFixture::~NetFixture() {
    // Each world and recorder is torn down on the thread that made it. The recorder goes last
    // because the service was given its bare pointer as a callback target.
    for (auto& p : peers_)
        p->thread.Run([&] {
            p->world.reset();
            p->recorder.reset();
        });
}

void NetFixture::Run(int i, std::function<void()> fn) { peers_[i]->thread.Run(std::move(fn)); }

void NetFixture::Step(int frames) {
    for (int f = 0; f < frames; ++f) {
        // Every peer steps once, in index order, before the frame count rises, so with the hub's
        // clock all of them see the same time within a frame.
        for (auto& p : peers_)
            p->thread.Run([&] { p->world->Step(); });
        ++frames_;
        if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<std::string> NetFixture::Lines(int i) {
    // The lambda returns by value, so the lines are copied on the peer's thread while its recorder
    // is not being written.
    return peers_[i]->thread.Get([&] { return peers_[i]->recorder->lines; });
}

bool NetFixture::Has(int i, const std::string& line) {
    return peers_[i]->thread.Get([&] { return peers_[i]->recorder->Has(line); });
}

void NetFixture::ConnectAll(const std::string& version) {
    for (int i = 0; i < size(); ++i)
        Run(i, [&] { RoomService::Get().ConnectUsingSettings(version); });
    StepUntil([&] {
        for (int i = 0; i < size(); ++i)
            if (!Get(i, [] { return RoomService::Get().IsConnected(); })) return false;
        return true;
    });
}

void NetFixture::MeetInRoom(const std::string& room, int maxPlayers) {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    Run(0, [&] { RoomService::Get().CreateRoom(room, options); });
    // The room has to exist before the others ask to join it. They then enter one at a time, which
    // fixes the order of arrival by peer index.
    StepUntil([&] { return Get(0, [] { return RoomService::Get().InRoom(); }); });
    for (int i = 1; i < size(); ++i) {
        Run(i, [&] { RoomService::Get().JoinRoom(room); });
        StepUntil([&] { return Get(i, [] { return RoomService::Get().InRoom(); }); });
    }
    // Being in the room is not enough, as news of later arrivals may still be on its way. With
    // three peers, each of them must count 3 players before this ends.
    StepUntil([&] {
        for (int i = 0; i < size(); ++i)
            if (Get(i, [] { return RoomService::Get().CurrentRoom()->PlayerCount(); }) != size()) return false;
        return true;
    });
    Step(2);
}

// Looks in the service of the calling thread, so call it inside Run or Get for the peer that is
// meant.
NetProbe* NetFixture::ProbeOf(int viewId) {
    NetworkView* view = RoomService::Get().FindView(viewId);
    return view ? view->gameObject()->GetComponent<NetProbe>() : nullptr;
}

} // namespace testing_support
