// Where the client opens a room socket from the room server's seat reservation: the answering
// server, or the hosting process's public address when several processes share the lobby. A
// reservation that names no room or seat, or names one in a way a URL would read otherwise, opens
// nothing.
#include "platform/net/ColyseusWire.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::net::wire::SeatEndpointOf;

namespace {

// Each row gives a reservation and the host, port and target it must lead to. The target is an
// optional path from the public address, then process, room and session: /p1/r1?sessionId=s1.
TEST(SeatEndpoint, TheRoomSocketGoesToTheHostingProcess) {
    struct Case {
        const char* what;
        const char* seat;
        const char* host;
        int port;
        const char* target;
    };
    // Without a public address the answering server's host and port are kept. With one, both are
    // replaced, and a missing port becomes 80. The slash ending /node-2/ is not doubled in the
    // target.
    const Case cases[] = {
        {"one process", R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1"}})", "127.0.0.1", 2567,
         "/p1/r1?sessionId=s1"},
        {"public address with a port", R"({"sessionId":"s1","room":{"processId":"p2","roomId":"r1",
          "publicAddress":"10.0.0.2:2568"}})",
         "10.0.0.2", 2568, "/p2/r1?sessionId=s1"},
        {"public address and a path", R"({"sessionId":"s1","room":{"processId":"p2","roomId":"r1",
          "publicAddress":"rooms.example/node-2/"}})",
         "rooms.example", 80, "/node-2/p2/r1?sessionId=s1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = SeatEndpointOf(nlohmann::json::parse(c.seat), "127.0.0.1", 2567);
        // Stops the whole test, not just this row, because the lines below read through the
        // optional.
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->host, c.host);
        EXPECT_EQ(at->port, c.port);
        EXPECT_EQ(at->target, c.target);
    }
}

// The strings are all valid JSON, so parse does not throw and the refusal comes from
// SeatEndpointOf. They cover missing fields and wrong types, an empty session, characters such as
// / and & that would change the URL, and bad public addresses: no host, an empty port, port 0, and
// 70000, which is above 65535.
TEST(SeatEndpoint, AnUnreadableReservationOpensNothing) {
    const char* seats[] = {
        R"([])",
        R"({"sessionId":"s1"})",
        R"({"sessionId":"s1","room":"r1"})",
        R"({"sessionId":"s1","room":{"processId":7,"roomId":"r1"}})",
        R"({"sessionId":1,"room":{"processId":"p1","roomId":"r1"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1/../x"}})",
        R"({"sessionId":"s1&admin=1","room":{"processId":"p1","roomId":"r1"}})",
        R"({"sessionId":"","room":{"processId":"p1","roomId":"r1"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":5}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":"h:0"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":"h:70000"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":"h:"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":":2567"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":"user@h:2567"}})",
        R"({"sessionId":"s1","room":{"processId":"p1","roomId":"r1","publicAddress":"h/a?b"}})",
    };
    for (const char* seat : seats) {
        // The reservation itself serves as the trace, since these rows have no name.
        SCOPED_TRACE(seat);
        EXPECT_FALSE(SeatEndpointOf(nlohmann::json::parse(seat), "127.0.0.1", 2567).has_value());
    }
}

} // namespace
