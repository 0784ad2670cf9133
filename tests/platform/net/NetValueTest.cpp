// Packing of network values and the receiver-side argument rules.
#include "platform/net/NetValue.h"
#include "platform/net/CallRule.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::net;

namespace {

// Checks value packing, reading and argument rules at their edges. PackValues followed by
// UnpackValues must give back an equal list, and bytes outside the format give no value instead of
// a partial list. CheckArgs compares arguments with a list of ArgSpec and returns an empty string
// when they fit, otherwise a reason.
TEST(NetValue, RoundTripsEveryKindOfValue) {
    const NetArgs values{NetValue(),
                         true,
                         7,
                         int64_t{-5000000000},
                         2.5,
                         "Room 007",
                         Vector3{1, -2, 3},
                         NetArgs{1, NetArgs{"x"}},
                         Properties{{"Ready", true}, {"Index", 1}}};
    const auto back = UnpackValues(PackValues(values));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, values);
    // The vector must come back as a vector and not as an array of three numbers.
    EXPECT_EQ((*back)[6].AsVector3().y, -2.f);
    EXPECT_TRUE((*back)[6].IsVector3());
}

TEST(NetValue, NumbersCompareByValueAndReadAcrossKinds) {
    EXPECT_EQ(NetValue(2), NetValue(2.0));
    EXPECT_NE(NetValue(2), NetValue("2"));
    EXPECT_EQ(NetValue(2.9).AsInt(), 2);
    EXPECT_EQ(NetValue(3).AsFloat(), 3.f);
    // A value too large for int is clamped. The low 32 bits of 2^40 are all zero, so plain
    // truncation would give 0 here.
    EXPECT_EQ(NetValue(int64_t{1} << 40).AsInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(NetValue("x").AsInt(), 0);
}

TEST(NetValue, RefusesBytesOutsideTheProtocol) {
    // Twelve one-element arrays around the number 1 are well-formed msgpack, so only the depth
    // limit can refuse them.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 12; ++i)
            s += '\x91';
        return s + '\x01';
    }();
    // The oversize string really has the length it declares, so it fails on size. The huge array
    // has nothing behind its count, so the count must not decide how much is allocated.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not an array", std::string("\x01", 1)},
        {"truncated", std::string("\x92\x01", 2)},
        {"trailing bytes", std::string("\x90\x01", 2)},
        {"reserved byte", std::string("\x91\xc1", 2)},
        {"binary", std::string("\x91\xc4\x01\x00", 4)},
        {"map with an int key", std::string("\x91\x81\x01\x02", 4)},
        {"nesting too deep", deep},
        {"oversize", std::string("\x91\xda\xff\xff") + std::string(0xffff, 'a')},
        {"array claims a huge length", std::string("\xdd\xff\xff\xff\xff", 5)},
        {"nan", std::string("\x91\xcb\x7f\xf8\x00\x00\x00\x00\x00\x00", 10)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(UnpackValues(c.bytes).has_value()) << c.what;
}

TEST(CallRule, ChecksCountTypesAndRanges) {
    const std::vector<ArgSpec> specs{ArgSpec::Int(0, 3), ArgSpec::Float(-1, 1), ArgSpec::String(4),
                                     ArgSpec::Bool(),    ArgSpec::Position(50), ArgSpec::IntArray(2, 0, 9)};
    // The string and the int array are at their greatest allowed lengths, four and two, which
    // shows that the limits are inclusive.
    const NetArgs good{1, 0.5, "abcd", true, Vector3{1, 2, 3}, NetArgs{1, 2}};
    EXPECT_EQ(CheckArgs(specs, good), "");
    // Kind matters as well as value: 1.0 equals 1 as a NetValue, yet an Int argument refuses it.
    const struct {
        size_t index;
        NetValue value;
    } bad[] = {{0, 4},
               {0, 1.0},
               {0, "1"},
               {1, 2.0},
               {1, "x"},
               {2, "abcde"},
               {2, 1},
               {3, 1},
               {4, NetArgs{1, 2}},
               {4, Vector3{51, 0, 0}},
               {5, NetArgs{1, 2, 3}},
               {5, NetArgs{10}},
               {5, NetArgs{"1"}}};
    for (const auto& b : bad) {
        // A fresh copy each time leaves exactly one wrong argument, so a failure can only come
        // from that one.
        NetArgs args = good;
        args[b.index] = b.value;
        EXPECT_NE(CheckArgs(specs, args), "") << "argument " << b.index;
    }
    EXPECT_NE(CheckArgs(specs, NetArgs{1}), "");
    EXPECT_EQ(CheckArgs({ArgSpec::Float(0, 10)}, NetArgs{3}), ""); // a whole float may come as an int
    EXPECT_EQ(CheckArgs({ArgSpec::ViewId()}, NetArgs{1001}), "");
    EXPECT_NE(CheckArgs({ArgSpec::ViewId()}, NetArgs{0}), "");
}

} // namespace
