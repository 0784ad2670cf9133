/*
 * Lets the owner's copy time the removal of its object through the room service.
 */
#include "arena/PhotonDestroyTimeBullet.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"

void PhotonDestroyTimeBullet::DestroyTime(float time) {
    const auto* view = GetComponent<engine::net::NetworkView>();
    if (!view || !view->IsMine()) return;
    // Drops a pending timer, so a second call counts afresh: 2 s, then 5 s, ends 5 s after the
    // second call.
    CancelInvoke("DestroyNetwork");
    Invoke("DestroyNetwork", time, [this] { DestroyNetwork(); });
}

void PhotonDestroyTimeBullet::DestroyNetwork() { engine::net::RoomService::Get().Destroy(gameObject()); }
