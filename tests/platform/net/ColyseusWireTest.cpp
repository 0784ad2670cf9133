// The room socket's frames as the client reads them: a plain message, and a batch of the messages one
// member was sent in one server turn, read back one by one in order with their own server times.
#include "platform/net/ColyseusWire.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::net;
using namespace engine::net::wire;

namespace {

// Builds room-data frames by hand, one code byte followed by the packed type and the packed
// payload, and checks what DecodeAll makes of them. A frame typed kBatchType carries an array of
// [type, payload] pairs and comes back as one frame per readable pair. A bad pair costs only
// itself, while a batch that cannot be read as a list gives no value at all.
std::string RoomData(const NetValue& type, const NetValue& payload) {
    return std::string(1, static_cast<char>(kRoomData)) + PackValue(type) + PackValue(payload);
}

TEST(ColyseusWire, BatchesReadAsTheirMessagesInOrder) {
    const NetArgs stream{2, 1000, 2001, 7, NetArgs{1.5, true}};
    const NetArgs rpc{3, 1001, 3001, "Set", NetArgs{4}};
    struct Case {
        const char* what;
        std::string frame;
        std::vector<std::pair<std::string, NetArgs>> messages; // empty: unreadable
    };
    // A payload that is not an array is wrapped into one, so "room1" is expected back as a list of
    // one. The pairs dropped alone are one with a single element, one whose type is the number 5
    // and one holding a NaN.
    const Case cases[] = {
        {"a plain message", RoomData("stream", stream), {{"stream", stream}}},
        {"a batch of two",
         RoomData(kBatchType, NetArgs{NetArgs{"stream", stream}, NetArgs{"rpc", rpc}}),
         {{"stream", stream}, {"rpc", rpc}}},
        {"a batch of one non-array payload",
         RoomData(kBatchType, NetArgs{NetArgs{"-", "room1"}}),
         {{"-", NetArgs{"room1"}}}},
        {"a batch item that is not a pair, between two good ones",
         RoomData(kBatchType, NetArgs{NetArgs{"stream", stream}, NetArgs{"stream"}, NetArgs{"rpc", rpc}}),
         {{"stream", stream}, {"rpc", rpc}}},
        {"a batch item without a type",
         RoomData(kBatchType, NetArgs{NetArgs{5, stream}, NetArgs{"rpc", rpc}}),
         {{"rpc", rpc}}},
        {"a batch item with a NaN, between two good ones",
         RoomData(kBatchType,
                  NetArgs{NetArgs{"stream", stream},
                          NetArgs{"rpc", NetArgs{3, 1001, 3001, "Set", NetArgs{std::nan("")}}}, NetArgs{"rpc", rpc}}),
         {{"stream", stream}, {"rpc", rpc}}},
        {"a batch that is not a list of items", RoomData(kBatchType, 7), {}},
        {"a batch cut short", RoomData(kBatchType, NetArgs{NetArgs{"rpc", rpc}}).substr(0, 12), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frames = DecodeAll(c.frame);
        // An empty list stands for "no value", so the row must end here, before frames is
        // dereferenced.
        if (c.messages.empty()) {
            EXPECT_FALSE(frames.has_value());
            continue;
        }
        ASSERT_TRUE(frames.has_value());
        ASSERT_EQ(frames->size(), c.messages.size());
        for (size_t i = 0; i < frames->size(); ++i) {
            // Unpacked items carry the room-data code and their own type, so a reader need not
            // know they came in a batch.
            EXPECT_EQ((*frames)[i].code, kRoomData);
            EXPECT_EQ((*frames)[i].type, c.messages[i].first);
            EXPECT_EQ((*frames)[i].payload, c.messages[i].second);
        }
    }
}

} // namespace
