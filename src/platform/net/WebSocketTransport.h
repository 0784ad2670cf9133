#pragma once
// The room server over WebSocket (Boost.Beast): matchmaking by HTTP, then the lobby and the game
// room each on a socket speaking the server's room protocol, msgpack payloads. One network thread
// per transport; what it hears reaches the main thread through the world's dispatcher.
#include "platform/net/Transport.h"

#include <memory>
#include <string>

namespace engine::net {

class WebSocketTransport final : public Transport {
  public:
    // The server's host (a name or an address) and port.
    WebSocketTransport(std::string host, int port);
    ~WebSocketTransport() override;

    void Connect(const std::string& version, const std::string& playerName) override;
    void Disconnect() override;
    void JoinLobby() override;
    void LeaveLobby() override;
    void Matchmake(const MatchRequest& request) override;
    void SendBytes(const std::string& type, const std::string& bytes) override;
    void LeaveRoom() override;
    void Poll(std::vector<TransportEvent>& out) override;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::net
