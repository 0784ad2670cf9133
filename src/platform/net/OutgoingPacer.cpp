#include "platform/net/OutgoingPacer.h"

#include "platform/core/Time.h"
#include "platform/net/Protocol.h"

namespace engine::net {
namespace {

thread_local std::function<int64_t()> pacerClock;

// The world's own time: the wall clock's in play, where frames follow it, and the frames' in lock-step tests.
int64_t Now() { return pacerClock ? pacerClock() : static_cast<int64_t>(engine::Time::unscaledTimeAsDouble * 1000.0); }

} // namespace

OutgoingPacer::OutgoingPacer(std::unique_ptr<Transport> inner) : inner_(std::move(inner)) {}

void OutgoingPacer::SetClock(std::function<int64_t()> nowMs) { pacerClock = std::move(nowMs); }

void OutgoingPacer::Connect(const std::string& version, const std::string& playerName) {
    waiting_.clear();
    inner_->Connect(version, playerName);
}

void OutgoingPacer::Disconnect() {
    if (waiting_.empty()) return inner_->Disconnect();
    waiting_.push_back({Waiting::Kind::Disconnect, {}, {}});
}

void OutgoingPacer::LeaveRoom() {
    if (waiting_.empty()) return inner_->LeaveRoom();
    waiting_.push_back({Waiting::Kind::Leave, {}, {}});
}

bool OutgoingPacer::Admit(int64_t now, size_t bytes) {
    while (!sent_.empty() && now - sent_.front().at >= kWindowMs) {
        bytesInWindow_ -= sent_.front().bytes;
        sent_.pop_front();
    }
    if (static_cast<int>(sent_.size()) >= kMaxMessagesPerSecond) return false;
    if (!sent_.empty() && bytesInWindow_ + bytes > kMaxBytesPerSecond) return false;
    sent_.push_back({now, bytes});
    bytesInWindow_ += bytes;
    return true;
}

void OutgoingPacer::SendBytes(const std::string& type, const std::string& bytes) {
    if (waiting_.empty() && Admit(Now(), bytes.size())) return inner_->SendBytes(type, bytes);
    waiting_.push_back({Waiting::Kind::Message, type, bytes});
}

void OutgoingPacer::Flush() {
    const int64_t now = Now();
    while (!waiting_.empty()) {
        Waiting& w = waiting_.front();
        if (w.kind == Waiting::Kind::Message) {
            if (!Admit(now, w.bytes.size())) return;
            inner_->SendBytes(w.type, w.bytes);
        } else if (w.kind == Waiting::Kind::Leave) {
            inner_->LeaveRoom();
        } else {
            inner_->Disconnect();
        }
        waiting_.pop_front();
    }
}

void OutgoingPacer::Poll(std::vector<TransportEvent>& out) {
    Flush();
    const size_t before = out.size();
    inner_->Poll(out);
    // What waits was meant for a room that is gone.
    for (size_t i = before; i < out.size(); ++i)
        if (out[i].kind == TransportEvent::Kind::RoomLeft || out[i].kind == TransportEvent::Kind::Disconnected)
            waiting_.clear();
}

std::unique_ptr<Transport> PaceOutgoing(std::unique_ptr<Transport> t) {
    if (!t) return t;
    return std::make_unique<OutgoingPacer>(std::move(t));
}

} // namespace engine::net
