#include "state/IntArrayText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct TextCase {
    std::vector<int> values;
    const char* text;
};

struct BrokenCase {
    const char* name;
    const char* text;
    const char* why;
};

} // namespace

// The stored texts of existing saves: kind byte 1, then little-endian 32-bit elements, padded Base64.
TEST(IntArrayTextTest, KnownTextsEncodeAndDecodeBothWays) {
    // clang-format off
    const TextCase cases[] = {
        {{},                       "AQ=="},
        {{1, 0, 2},                "AQEAAAAAAAAAAgAAAA=="},
        {{-1},                     "Af////8="},
        {{0x01020304},             "AQQDAgE="},
        {{0, 0, 0, 0},             "AQAAAAAAAAAAAAAAAAAAAAA="},
        {{INT_MIN, INT_MAX},       "AQAAAID///9/"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntArrayText::Encode(c.values), c.text);
        const auto decoded = IntArrayText::Decode(c.text);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.values);
    }
}

// Every remainder of the byte count by three (one, two or no padding characters) comes back whole.
TEST(IntArrayTextTest, ArraysOfEveryLengthComeBackUnchanged) {
    std::vector<int> values;
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        const auto decoded = IntArrayText::Decode(IntArrayText::Encode(values));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, values);
        values.push_back(n % 2 ? -n * 1000003 : n * 7919);
    }
}

TEST(IntArrayTextTest, TextsThatAreNotIntArraysAreRefusedWithTheReason) {
    // clang-format off
    const BrokenCase cases[] = {
        {"empty text",               "",             "not a kind byte"},
        {"outside the alphabet",     "AQ-_",         "not Base64"},
        {"unpadded",                 "AQ",           "not Base64"},
        {"padding in the middle",    "AQ==AQ==",     "not Base64"},
        {"only padding",             "====",         "not Base64"},
        {"line break",               "AQEA\nAAAA",   "not Base64"},
        {"bytes not 1 + 4n",         "AQAA",         "not a kind byte"},
        {"five bytes of another kind", "AgAAAAA=",   "kind byte is not 1"},
        {"six bytes",                "AQAAAAAA",     "not a kind byte"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(IntArrayText::Decode(c.text, &why).has_value());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}
