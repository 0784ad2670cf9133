// The cloud records read from the server: the server record's checks and the progress record's reading over
// the device's values.
#include "state/DataUser.h"
#include "state/ServerDataUser.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Feeds server answers and progress JSON to the two readers and checks how each handles input that
// does not fit. The server record is refused as a whole and a reason is given, whereas the
// progress record falls back to the device's value for the field concerned.
TEST(ServerDataUser, OnlyAWellFormedRecordOfTheAccountIsRead) {
    // The raw string keeps the backslashes because this text sits inside a JSON string; the outer
    // parse turns it into the plain object text expected of userData below.
    const std::string data = R"({\"levelPlayer\":3})";
    const std::pair<const char*, std::string> refused[] = {
        {"not JSON", "<html>"},
        {"an array", "[1]"},
        {"no userData", R"({"userID":"p","userName":"n"})"},
        {"userData a number", R"({"userID":"p","userName":"n","userData":5})"},
        {"userData not an object", R"({"userID":"p","userName":"n","userData":"[1]"})"},
        {"another account", R"({"userID":"q","userName":"n","userData":")" + data + "\"}"},
        {"version a number", R"({"userID":"p","userName":"n","userData":")" + data + R"(","version":1})"},
        {"isBlock a text", R"({"userID":"p","userName":"n","userData":")" + data + R"(","isBlock":"0"})"},
    };
    for (const auto& [what, answer] : refused) {
        SCOPED_TRACE(what);
        std::string why;
        EXPECT_FALSE(ServerDataUser::Parse(answer, "p", why));
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    // The accepted form has a text version and a number for isBlock, and the unknown key is
    // ignored.
    const auto record = ServerDataUser::Parse(R"({"userID":"p","userName":"Ann","userData":")" + data +
                                                  R"(","version":"1.0","isBlock":0,"extra":1})",
                                              "p", why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->userName, "Ann");
    EXPECT_EQ(record->userData, R"({"levelPlayer":3})");
    EXPECT_EQ(record->version, "1.0");
}

TEST(DataUser, NumbersOutsideThirtyTwoBitsAndOtherKindsKeepTheBase) {
    DataUser base;
    base.totalCoin = 7;
    base.levelGun = {1, 2};
    // Shifting 1 by 31 gives 2147483648, one above the largest int, so the base 7 stays and
    // nothing wraps. Likewise 1.5 is not cut to 1 and "5" is not parsed.
    const std::pair<nlohmann::json, int> coins[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {int64_t{1} << 31, 7},
        {-(int64_t{1} << 31) - 1, 7},
        {uint64_t{1} << 63, 7},
        {1.5, 7},
        {true, 7},
        {"5", 7},
        {nullptr, 7},
    };
    for (const auto& [value, expected] : coins) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(DataUser::Read({{"totalCoin", value}}, base).totalCoin, expected);
    }
    // A list is taken whole or not at all: 3 fits but the second number does not, so {1, 2} stays.
    // An empty list is valid and replaces the base.
    EXPECT_EQ(DataUser::Read({{"levelGun", {3, int64_t{1} << 40}}}, base).levelGun, (std::vector<int>{1, 2}));
    EXPECT_EQ(DataUser::Read({{"levelGun", nlohmann::json::array()}}, base).levelGun, std::vector<int>{});
    EXPECT_EQ(DataUser::Read(nlohmann::json::array(), base).totalCoin, 7);
}

} // namespace
