/*
 * Hands out a single turn by raising a per-thread flag, which drops again when the turn is
 * destroyed.
 */
#include "shell/CloudRequest.h"

#include "platform/core/Log.h"

thread_local bool CloudRequest::busy = false;

CloudRequest::Turn::~Turn() {
    // A moved-from turn holds nothing, so only the last owner clears the flag.
    if (held_) busy = false;
}

std::optional<CloudRequest::Turn> CloudRequest::Begin(const char* what) {
    if (busy) {
        engine::Log::Warn("cloud: {} asked while another request runs; ignored", what);
        return std::nullopt;
    }
    busy = true;
    return Turn();
}

bool CloudRequest::Busy() { return busy; }
