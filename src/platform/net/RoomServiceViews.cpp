// Networked objects: remote calls, instantiation and destruction, state streams, events.
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/ViewIds.h"

namespace engine::net {
namespace {

// Inclusive: a name of 64 characters is sent, one of 65 is refused.
constexpr size_t kMaxMethodName = 64;

} // namespace

void RoomService::Rpc(NetworkView& view, const std::string& method, RpcTarget target, const NetArgs& args,
                      bool buffered, int targetActor) {
    if (!RequireRoom("a remote call")) return;
    if (method.empty() || method.size() > kMaxMethodName) {
        Log::Error("room service: bad method name \"{}\"", method);
        return;
    }
    const CallInfo local{localActor_, ServerMillis()};
    // All runs here and is sent. Others and AllViaServer are only sent, the latter running here
    // when the server returns it. MasterClient on the master itself, and Player aimed at this
    // client, run here without any traffic.
    const bool runsHere = target == RpcTarget::All || (target == RpcTarget::Player && targetActor == localActor_) ||
                          (target == RpcTarget::MasterClient && IsMasterClient());
    const bool sends = !runsHere || target == RpcTarget::All;
    // Sent before the local run, so calls that the method itself makes reach the transport after
    // this one.
    if (sends) transport_->Send("rpc", {view.viewID(), method, static_cast<int>(target), targetActor, buffered, args});
    if (runsHere) view.Deliver(method, args, local, room_->masterActor);
}

// The values are sender, server time, view id, method and arguments. A missing view is logged only
// at debug level, because an object can be destroyed here while a call to it is still on its way.
void RoomService::OnRemoteRpc(const NetArgs& a) {
    if (a.size() != 5 || a[0].type() != NetType::Int || a[2].type() != NetType::Int || a[3].type() != NetType::String ||
        a[4].type() != NetType::Array) {
        Log::Warn("room service: malformed remote call, dropped");
        return;
    }
    NetworkView* view = FindView(a[2].AsInt());
    if (!view) {
        Log::Debug("room service: remote call \"{}\" for missing view {}", a[3].AsString(), a[2].AsInt());
        return;
    }
    view->Deliver(a[3].AsString(), a[4].AsArray(), {a[0].AsInt(), a[1].AsInt64()}, room_->masterActor);
}

// Shared by local and remote instantiation, so both set up the view alike. An owner of 0 means a
// room object. Returns null, with nothing built, when the template does not load.
GameObject* RoomService::Spawn(int ownerActor, int viewId, const std::string& templateName, Vector3 position,
                               float rotation, const NetArgs& data) {
    const Prefab* prefab = Resources::Load(templateName);
    if (!prefab) return nullptr;
    // The view is set up before the object's components awake, so Awake can read it.
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* go = engine::Instantiate(prefab, position, rotation);
    NetworkView* view = go->GetComponent<NetworkView>();
    // A template without a view of its own gets one here, so it can still be addressed by its id.
    if (!view) view = go->AddComponent<NetworkView>();
    view->SetOwner(ownerActor);
    view->instantiated = true;
    view->templateName = templateName;
    view->instantiationData = data;
    view->SetViewID(viewId);
    world.EndConstruction();
    return go;
}

// Template and id are checked before anything is sent, so a failure here leaves no object on the
// other clients. The local copy is made at once, without waiting for the server, and an id of 0
// means none could be allocated.
GameObject* RoomService::Instantiate(const std::string& templateName, Vector3 position, float rotation,
                                     const NetArgs& data) {
    if (!RequireRoom("Instantiate") || !Resources::Exists(templateName)) return nullptr;
    const int viewId = AllocateViewID();
    if (viewId == 0) return nullptr;
    transport_->Send("inst", {viewId, templateName, position, rotation, data, false});
    return Spawn(localActor_, viewId, templateName, position, rotation, data);
}

GameObject* RoomService::InstantiateRoomObject(const std::string& templateName, Vector3 position, float rotation,
                                               const NetArgs& data) {
    if (!RequireRoom("InstantiateRoomObject") || !Resources::Exists(templateName)) return nullptr;
    if (!IsMasterClient()) {
        Log::Warn("room service: only the master client makes room objects");
        return nullptr;
    }
    const int viewId = AllocateRoomViewID();
    if (viewId == 0) return nullptr;
    // The last value marks a room object, where Instantiate sends false. The local copy gets owner
    // 0, so OnPlayerLeft does not destroy it when its maker leaves.
    transport_->Send("inst", {viewId, templateName, position, rotation, data, true});
    return Spawn(0, viewId, templateName, position, rotation, data);
}

void RoomService::OnRemoteInstantiate(const NetArgs& a) {
    if (a.size() != 8 || a[0].type() != NetType::Int || a[2].type() != NetType::Int || a[3].type() != NetType::String ||
        !a[4].IsVector3() || !a[5].IsNumber() || a[6].type() != NetType::Array) {
        Log::Warn("room service: malformed instantiation, dropped");
        return;
    }
    const int viewId = a[2].AsInt();
    // Done before the checks below, so the id is noted even when the object itself is dropped as a
    // duplicate or refused.
    if (a[0].AsInt() == 0) NoteRoomViewId(viewId);
    // Ids must stay unique, since calls, streams and destroys find their object by id alone.
    if (FindView(viewId)) {
        Log::Warn("room service: instantiation of view {} that exists, dropped", viewId);
        return;
    }
    if (acceptInstantiation && !acceptInstantiation(a[0].AsInt(), a[3].AsString())) {
        Log::Warn("room service: player {} may not make \"{}\" here; view {} dropped", a[0].AsInt(), a[3].AsString(),
                  viewId);
        return;
    }
    if (!Spawn(a[0].AsInt(), viewId, a[3].AsString(), a[4].AsVector3(), a[5].AsFloat(), a[6].AsArray()))
        Log::Warn("room service: no template \"{}\" for view {}", a[3].AsString(), viewId);
}

// False means nothing was sent or destroyed: no object, no view, no room, or a view controlled by
// another client. Otherwise the message goes out first, while the view is sure to be there to give
// its id.
bool RoomService::Destroy(GameObject* go) {
    NetworkView* view = go ? go->GetComponent<NetworkView>() : nullptr;
    if (!view || !RequireRoom("a network destroy")) return false;
    if (!view->IsMine()) {
        Log::Warn("room service: view {} is not controlled here, not destroyed", view->viewID());
        return false;
    }
    transport_->Send("destroy", {view->viewID()});
    engine::Destroy(go);
    return true;
}

bool RoomService::Forget(int viewId) {
    if (!RequireRoom("Forget")) return false;
    if (FindView(viewId)) {
        Log::Warn("room service: view {} is still here; destroy it instead of forgetting it", viewId);
        return false;
    }
    // There is no view left to ask, so the owner is worked out from the id. Actor 3 may forget ids
    // of actor 3; an id with owner 0 may be forgotten only by the master client.
    const int owner = ActorOfView(viewId);
    if (owner != localActor_ && (owner != 0 || !IsMasterClient())) {
        Log::Warn("room service: view {} is not controlled here, not forgotten", viewId);
        return false;
    }
    transport_->Send("destroy", {viewId});
    return true;
}

void RoomService::DestroyInstantiated(std::function<bool(const NetworkView&)> which) {
    // Collected first and destroyed afterwards, because destroying an object can unregister its
    // view and so change views_ under the loop.
    std::vector<GameObject*> doomed;
    for (auto& [id, view] : views_)
        if (view && view->instantiated && which(*view)) doomed.push_back(view->gameObject());
    for (GameObject* go : doomed)
        engine::Destroy(go);
}

// Codes run from 0 to kMaxEventCode inclusive. Unlike Rpc, the event is sent even when this client
// is the master it is meant for; All and that case also notify the local callbacks at once, with
// the local actor as sender.
bool RoomService::RaiseEvent(int code, const NetValue& content, EventTarget target) {
    if (!RequireRoom("RaiseEvent")) return false;
    if (code < 0 || code > kMaxEventCode) {
        Log::Error("room service: event code {} out of range", code);
        return false;
    }
    transport_->Send("event", {code, content, static_cast<int>(target)});
    if (target == EventTarget::All || (target == EventTarget::MasterClient && IsMasterClient()))
        Notify([&](RoomCallbacks& c) { c.OnEvent(code, content, localActor_); });
    return true;
}

void RoomService::SendStreams() {
    if (!room_ || sendRate <= 0.f) return;
    // Unscaled time, so slowing or pausing the game does not slow the streams.
    streamClock_ += Time::unscaledDeltaTime;
    if (streamClock_ < 1.0 / sendRate) return;
    // The remainder is dropped, so at most one batch leaves per call and the real rate can lie
    // below sendRate. At 20 per second the interval is 0.05 s; with frames of 0.03 s a batch goes
    // out every second frame, each 0.06 s.
    streamClock_ = 0.0;
    for (auto& [id, view] : views_) {
        if (!view || !view->observes() || !view->IsMine() || !view->isActiveAndEnabled()) continue;
        NetArgs values;
        // A sequence number is used up only when the view has written something to send.
        if (view->WriteStream(values)) transport_->Send("stream", {id, view->NextStreamSeq(), std::move(values)});
    }
}

void RoomService::OnRemoteStream(const NetArgs& a) {
    if (a.size() != 5 || a[0].type() != NetType::Int || a[2].type() != NetType::Int || a[3].type() != NetType::Int ||
        a[4].type() != NetType::Array) {
        Log::Warn("room service: malformed stream update, dropped");
        return;
    }
    NetworkView* view = FindView(a[2].AsInt());
    // Only the controlling actor's updates count. One still on its way from a former controller is
    // dropped here without a log.
    if (!view || view->ControllerActor() != a[0].AsInt()) return;
    view->ReadStream(a[3].AsInt64(), a[4].AsArray(), {a[0].AsInt(), a[1].AsInt64()});
}

} // namespace engine::net
