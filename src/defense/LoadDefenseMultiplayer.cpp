/*
 * Uses a static flag as a latch in front of the scene load, so later copies only log a warning.
 */
#include "defense/LoadDefenseMultiplayer.h"

#include "defense/SystemDefenseOnline.h"
#include "platform/core/Log.h"
#include "platform/net/RoomService.h"

void LoadDefenseMultiplayer::Awake() {
    if (SystemDefenseOnline::isFlagDisconnect) {
        engine::Log::Warn("co-op lobby: the match is already loading, a second start is ignored");
        return;
    }
    // Set before the load starts, so a copy that wakes during it is already turned away.
    SystemDefenseOnline::isFlagDisconnect = true;
    engine::net::RoomService::Get().LoadLevel(kScene);
}
