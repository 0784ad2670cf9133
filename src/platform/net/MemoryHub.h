#pragma once
// The in-memory room service of tests: lobby, matchmaking and game rooms with the room server's
// rules, shared by the clients of several worlds (one thread each). Faults are scripted: delivery
// delay, reordering and dropping of stream updates, lost connections and a server that goes away.
#include "platform/net/Transport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine::net {

class MemoryHub : public std::enable_shared_from_this<MemoryHub> {
  public:
    struct Faults {
        int delayPolls = 0;            // every message waits this many polls of its receiver
        double streamDropChance = 0.0; // stream updates lost on the way
        bool reorderStreams = false;   // a stream update may overtake the one before it
        // Above delayPolls: each message waits a number of polls drawn from delayPolls..delayPollsMax. None
        // overtakes one queued before it, so what one sender sends still arrives in its order.
        int delayPollsMax = 0;
    };

    static std::shared_ptr<MemoryHub> Create(uint32_t seed = 1);
    ~MemoryHub();

    // A new client of this hub, for one world's room service.
    std::unique_ptr<Transport> NewClient();
    void SetFaults(const Faults& faults);
    // Server time in milliseconds (rate limits and timestamps); steady clock by default.
    void SetClock(std::function<int64_t()> nowMs);
    // The connection of client n (in creation order, from 1) is lost.
    void DropClient(int clientId);
    // Offline: every client is disconnected and connections fail until online again.
    void SetOnline(bool online);
    int RoomCount() const;
    // The master the hub holds for the room of that name (0 when there is none).
    int MasterOf(const std::string& roomName) const;
    int ClientCount() const;

    struct State;

  private:
    MemoryHub() = default;
    std::shared_ptr<State> state_;
};

} // namespace engine::net
