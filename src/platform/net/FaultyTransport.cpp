/*
 * Delays, drops and reorders the events of the wrapped transport, while outgoing calls pass
 * straight through. Poll queues each fresh event with a number of polls to wait, lowers every
 * count and releases from the front only. Cut empties the queue, leaves one Disconnected event in
 * it and hides the inner transport's own until the next Connect.
 */
#include "platform/net/FaultyTransport.h"

#include "platform/net/RoomTypes.h"

#include <utility>

namespace engine::net {

FaultyTransport::FaultyTransport(std::unique_ptr<Transport> inner, Faults faults, uint32_t seed)
    : inner_(std::move(inner)), faults_(faults), random_(seed) {}

bool FaultyTransport::Chance(double p) {
    // A chance of zero draws no number, so a fault that is off does not shift the seeded sequence.
    return p > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

int FaultyTransport::Delay() {
    if (faults_.delayPollsMax <= faults_.delayPolls) return faults_.delayPolls;
    return std::uniform_int_distribution<int>(faults_.delayPolls, faults_.delayPollsMax)(random_);
}

void FaultyTransport::Queue(TransportEvent e) { held_.emplace_back(Delay(), std::move(e)); }

void FaultyTransport::Cut() {
    cut_ = true;
    inner_->Disconnect();
    // Clearing must come before the Queue call below, or the lost event would vanish too.
    held_.clear();
    heldBack_.reset();
    TransportEvent lost;
    lost.kind = TransportEvent::Kind::Disconnected;
    lost.code = static_cast<int>(DisconnectCause::ServerLost);
    Queue(std::move(lost));
}

void FaultyTransport::Connect(const std::string& version, const std::string& playerName) {
    cut_ = false;
    inner_->Connect(version, playerName);
}

void FaultyTransport::Poll(std::vector<TransportEvent>& out) {
    std::vector<TransportEvent> fresh;
    inner_->Poll(fresh);
    for (TransportEvent& e : fresh) {
        // The client heard of the cut already; the inner transport's own goodbye is not news.
        if (cut_ && e.kind == TransportEvent::Kind::Disconnected) continue;
        const bool stream = e.kind == TransportEvent::Kind::RoomMessage && e.type == "stream";
        if (stream && Chance(faults_.streamDropChance)) continue;
        if (stream && faults_.reorderStreams) {
            if (!heldBack_ && Chance(0.5)) {
                heldBack_ = std::move(e);
                continue;
            }
            Queue(std::move(e));
            if (heldBack_) Queue(*std::exchange(heldBack_, std::nullopt));
            continue;
        }
        Queue(std::move(e));
    }
    for (auto& held : held_)
        --held.first;
    // A delay of 0 falls to -1 and leaves in the same poll; a delay of 2 leaves in the third. A
    // longer wait at the front holds back those behind it, which keeps the order.
    while (!held_.empty() && held_.front().first < 0) {
        out.push_back(std::move(held_.front().second));
        held_.pop_front();
    }
}

} // namespace engine::net
