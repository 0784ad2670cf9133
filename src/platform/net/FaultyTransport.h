#pragma once
// A transport with the faults of a poor network between it and its client: every event waits some polls,
// stream updates are lost or overtake the one before, and the connection can be cut. It wraps any
// transport (the WebSocket one, so a scenario can run over the real server under these faults).
#include "platform/net/Transport.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace engine::net {

class FaultyTransport final : public Transport {
  public:
    struct Faults {
        int delayPolls = 0;            // every event waits this many polls
        double streamDropChance = 0.0; // stream updates lost on the way
        bool reorderStreams = false;   // a stream update may overtake the one before it
        // Above delayPolls: each message waits a number of polls drawn from delayPolls..delayPollsMax. None
        // overtakes one queued before it, so what one sender sends still arrives in its order.
        int delayPollsMax = 0;
    };

    FaultyTransport(std::unique_ptr<Transport> inner, Faults faults, uint32_t seed = 1);

    // The connection is lost as a network fault would lose it: what is on the way is gone and the client
    // hears it was lost; connecting again works.
    void Cut();

    void Connect(const std::string& version, const std::string& playerName) override;
    void Disconnect() override { inner_->Disconnect(); }
    void JoinLobby() override { inner_->JoinLobby(); }
    void LeaveLobby() override { inner_->LeaveLobby(); }
    void Matchmake(const MatchRequest& request) override { inner_->Matchmake(request); }
    void SendBytes(const std::string& type, const std::string& bytes) override { inner_->SendBytes(type, bytes); }
    void LeaveRoom() override { inner_->LeaveRoom(); }
    void Poll(std::vector<TransportEvent>& out) override;

  private:
    bool Chance(double p);
    int Delay();
    void Queue(TransportEvent e);

    std::unique_ptr<Transport> inner_;
    Faults faults_;
    std::mt19937 random_;
    std::deque<std::pair<int, TransportEvent>> held_; // polls still to wait, event
    std::optional<TransportEvent> heldBack_;          // a stream update the next one overtakes
    bool cut_ = false;
};

} // namespace engine::net
