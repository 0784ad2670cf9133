/*
 * Settles who takes an item by the order in which the server passes on the requests. A touch by
 * the local fighter leads to Pickup, which sends PunPickup through the server; the first one to
 * arrive marks the item taken and tells its BoxWeapon. Taken items stand in a set that both
 * methods check.
 */
#include "arena/PickupItem.h"

#include "arena/ArenaFighter.h"
#include "arena/BoxWeapon.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"

using engine::net::CallRule;
using engine::net::CallSender;
using engine::net::NetArgs;

std::set<const PickupItem*>& PickupItem::DisabledPickupItems() {
    static thread_local std::set<const PickupItem*> items;
    return items;
}

void PickupItem::Awake() {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RegisterCall("PunPickup", CallRule{CallSender::Anyone, {}},
                           [this](const NetArgs&, const engine::net::CallInfo& info) { PunPickup(info.senderActor); });
}

// A later item may get the same address and would count as taken if the entry stayed.
void PickupItem::OnDestroy() { DisabledPickupItems().erase(this); }

void PickupItem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!PickupOnTrigger || !other) return;
    const ArenaFighter* fighter = other->gameObject()->GetComponentInParent<ArenaFighter>();
    if (fighter && fighter->IsMine() && !fighter->isDeath) Pickup();
}

void PickupItem::Pickup() {
    if (SentPickup || DisabledPickupItems().count(this)) return;
    // Stays set until a PunPickup arrives, so further touches in between send nothing.
    SentPickup = true;
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("PunPickup", engine::net::RpcTarget::AllViaServer);
}

void PickupItem::PunPickup(int sender) {
    if (DisabledPickupItems().count(this)) return;
    DisabledPickupItems().insert(this);
    // The winner is the sender of the first request, so at most one client sees its own actor
    // number here.
    PickupIsMine = sender == engine::net::RoomService::Get().LocalActor();
    SentPickup = false;
    if (auto* box = gameObject()->GetComponent<BoxWeapon>()) box->OnPickedUp(PickupIsMine);
}
