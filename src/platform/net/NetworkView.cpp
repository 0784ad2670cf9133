#include "platform/net/NetworkView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/RoomService.h"

namespace engine::net {

void NetworkView::SetViewID(int id) {
    RoomService& service = RoomService::Get();
    if (viewId_ != 0) service.UnregisterView(this);
    viewId_ = id;
    if (viewId_ != 0) service.RegisterView(this);
}

int NetworkView::ControllerActor() const {
    if (ownerActor_ != 0) return ownerActor_;
    const Room* room = RoomService::Get().CurrentRoom();
    return room ? room->masterActor : 0;
}

bool NetworkView::IsMine() const {
    const RoomService& service = RoomService::Get();
    return service.InRoom() && ControllerActor() == service.LocalActor();
}

void NetworkView::RegisterCall(const std::string& method, CallRule rule, Handler handler) {
    calls_[method] = {std::move(rule), std::move(handler)};
}

void NetworkView::RPC(const std::string& method, RpcTarget target, NetArgs args, bool buffered) {
    RoomService::Get().Rpc(*this, method, target, args, buffered);
}

void NetworkView::RpcTo(int actor, const std::string& method, NetArgs args) {
    RoomService::Get().Rpc(*this, method, RpcTarget::Player, args, false, actor);
}

void NetworkView::Observe(std::vector<ArgSpec> schema, std::function<void(NetArgs&)> writer,
                          std::function<void(const NetArgs&, const CallInfo&)> reader) {
    schema_ = std::move(schema);
    writer_ = std::move(writer);
    reader_ = std::move(reader);
}

void NetworkView::Refuse(int sender, const std::string& method, const std::string& why) {
    if (refused_.emplace(sender, method).second)
        Log::Warn("view {}: \"{}\" from player {} dropped: {}", viewId_, method, sender, why);
}

void NetworkView::Deliver(const std::string& method, const NetArgs& args, const CallInfo& info, int masterActor) {
    auto it = calls_.find(method);
    if (it == calls_.end()) return Refuse(info.senderActor, method, "unknown method");
    const CallRule& rule = it->second.rule;
    const int controller = ownerActor_ != 0 ? ownerActor_ : masterActor;
    if (rule.sender == CallSender::Master && info.senderActor != masterActor)
        return Refuse(info.senderActor, method, "sender is not the master client");
    if (rule.sender == CallSender::Owner && info.senderActor != controller)
        return Refuse(info.senderActor, method, "sender does not control the view");
    if (std::string why = CheckArgs(rule.args, args); !why.empty()) return Refuse(info.senderActor, method, why);
    // Copy: the handler may replace its own registration or destroy the object.
    const Handler handler = it->second.handler;
    handler(args, info);
}

bool NetworkView::WriteStream(NetArgs& out) {
    writer_(out);
    if (out.empty()) return false;
    if (std::string why = CheckArgs(schema_, out); !why.empty()) {
        Refuse(0, "stream write", why);
        return false;
    }
    if (streamOnChange) {
        if (out == lastSent_ && ++unchangedWrites_ < kResendEvery) return false;
        unchangedWrites_ = 0;
        lastSent_ = out;
    }
    return true;
}

void NetworkView::ReadStream(int64_t seq, const NetArgs& values, const CallInfo& info) {
    if (!reader_) return;
    // A room object's stream passes to the new master with the role, and the new sender counts from its own
    // start: the order is kept per sender.
    if (info.senderActor != receivedFrom_) {
        receivedFrom_ = info.senderActor;
        receivedSeq_ = 0;
    }
    if (seq <= receivedSeq_) return; // an older update overtaken by a newer one
    if (std::string why = CheckArgs(schema_, values); !why.empty()) return Refuse(info.senderActor, "stream", why);
    receivedSeq_ = seq;
    reader_(values, info);
}

void NetworkView::OnDestroy() {
    if (viewId_ != 0)
        if (RoomService* service = World::Current().FindService<RoomService>()) service->UnregisterView(this);
}

} // namespace engine::net
