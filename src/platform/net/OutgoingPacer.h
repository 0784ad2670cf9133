#pragma once
// Keeps a client's room messages under the room's rate limits: no more than kMaxMessagesPerSecond messages and
// kMaxBytesPerSecond bytes leave in any window of a second (with a margin for the way to the server), the rest
// wait in order and go out as the window allows. A leave or disconnect asked for while messages wait goes after them.
#include "platform/net/Transport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine::net {

class OutgoingPacer : public Transport {
  public:
    // The window the limit is kept over: a second, and the spread of the way to the server on top.
    static constexpr int64_t kWindowMs = 1050;
    // The room server's byte rate (its limits in server/rooms/src/limits.js).
    static constexpr size_t kMaxBytesPerSecond = 128 * 1024;

    explicit OutgoingPacer(std::unique_ptr<Transport> inner);
    // The clock of this thread's pacers, in milliseconds (by default the world's unscaled time, which follows
    // the wall clock where frames do).
    static void SetClock(std::function<int64_t()> nowMs);

    void Connect(const std::string& version, const std::string& playerName) override;
    void Disconnect() override;
    void JoinLobby() override { inner_->JoinLobby(); }
    void LeaveLobby() override { inner_->LeaveLobby(); }
    void Matchmake(const MatchRequest& request) override { inner_->Matchmake(request); }
    void SendBytes(const std::string& type, const std::string& bytes) override;
    void LeaveRoom() override;
    void Poll(std::vector<TransportEvent>& out) override;

    size_t waiting() const { return waiting_.size(); }

  private:
    struct Waiting {
        enum class Kind { Message, Leave, Disconnect } kind = Kind::Message;
        std::string type, bytes;
    };
    bool Admit(int64_t now, size_t bytes);
    void Flush();

    std::unique_ptr<Transport> inner_;
    std::deque<Waiting> waiting_;
    struct Sent {
        int64_t at;
        size_t bytes;
    };
    std::deque<Sent> sent_;
    size_t bytesInWindow_ = 0;
};

// The transport the room service uses: T behind a pacer.
std::unique_ptr<Transport> PaceOutgoing(std::unique_ptr<Transport> t);

} // namespace engine::net
