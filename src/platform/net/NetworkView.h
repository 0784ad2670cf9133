#pragma once
// The network identity of an object: its view id, owner, the remote calls it accepts (each with
// its rule) and its state stream (a fixed order of typed values, written by the controlling client
// at the send rate and read by the other copies).
#include "platform/core/Component.h"
#include "platform/net/CallRule.h"
#include "platform/net/RoomTypes.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine::net {

struct CallInfo {
    int senderActor = 0;
    int64_t serverMs = 0;
};

class NetworkView : public Component {
  public:
    using Handler = std::function<void(const NetArgs& args, const CallInfo& info)>;

    // Scene views get their id from the scene (the same on every client); instantiated objects get
    // it from the service. Setting an id registers the view with this world's room service.
    int viewID() const { return viewId_; }
    void SetViewID(int id);
    // 0 for scene views and room objects, which the master client controls.
    int ownerActor() const { return ownerActor_; }
    bool isRoomObject() const { return ownerActor_ == 0; }
    void SetOwner(int actor) { ownerActor_ = actor; }
    int ControllerActor() const;
    bool IsMine() const;
    // Created by network instantiation (destroyed with its owner, or when the room is left).
    bool instantiated = false;
    std::string templateName;
    NetArgs instantiationData;

    void RegisterCall(const std::string& method, CallRule rule, Handler handler);
    void RPC(const std::string& method, RpcTarget target, NetArgs args = {}, bool buffered = false);
    void RpcTo(int actor, const std::string& method, NetArgs args = {});

    // The stream: writer fills the values in order on the controlling client (or nothing, to send nothing this
    // time); reader gets them, already checked against the schema, on the others.
    void Observe(std::vector<ArgSpec> schema, std::function<void(NetArgs&)> writer,
                 std::function<void(const NetArgs&, const CallInfo&)> reader);
    bool observes() const { return static_cast<bool>(writer_); }
    // Sends the stream only when its values changed, and the same values again once in kResendEvery writes so
    // that a lost update is made good: for objects whose state stands still most of the time, which would
    // otherwise spend the room's message rate on repeats.
    bool streamOnChange = false;
    static constexpr int kResendEvery = 20;

    // Used by the room service.
    void Deliver(const std::string& method, const NetArgs& args, const CallInfo& info, int masterActor);
    bool WriteStream(NetArgs& out);
    void ReadStream(int64_t seq, const NetArgs& values, const CallInfo& info);
    int64_t NextStreamSeq() { return ++sentSeq_; }
    void ResetStreamOrder() {
        sentSeq_ = receivedSeq_ = 0;
        receivedFrom_ = 0;
    }

    void OnDestroy() override;

  private:
    struct Registered {
        CallRule rule;
        Handler handler;
    };
    // One log line per sender and method (a hostile peer cannot flood the log).
    void Refuse(int sender, const std::string& method, const std::string& why);

    int viewId_ = 0;
    int ownerActor_ = 0;
    std::map<std::string, Registered> calls_;
    std::set<std::pair<int, std::string>> refused_;
    std::vector<ArgSpec> schema_;
    std::function<void(NetArgs&)> writer_;
    std::function<void(const NetArgs&, const CallInfo&)> reader_;
    int64_t sentSeq_ = 0, receivedSeq_ = 0;
    int receivedFrom_ = 0;
    NetArgs lastSent_;
    int unchangedWrites_ = 0;
};

} // namespace engine::net
