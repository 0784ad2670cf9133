/*
 * Checks the codec between int arrays and their stored text in both directions. Fixed pairs pin
 * the exact text, arrays of growing length cover the padding, and a table of malformed texts ties
 * each refusal to its reason. A seeded fuzz then feeds edited and random texts to Decode and
 * re-encodes whatever it accepts.
 */
#include "state/IntArrayText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>

namespace {

// Worked example: {-1} is the bytes 01 FF FF FF FF, five in all, which Base64 writes as eight
// characters with one padding sign.
struct TextCase {
    std::vector<int> values;
    const char* text;
};

// The reason is looked for inside the reported message, so that message may say more. AQAA decodes
// to three bytes, which is no 1 + 4n, while AgAAAAA= has a fitting five bytes but starts with 2.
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
        // Added after the check, so pass n tests n elements: first none, then 0, then 0 and
        // -1000003. The signs alternate to cover negative values.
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

// Seeded random and mutated texts: decoding never throws, refuses with a reason, and whatever it accepts is an
// array whose own text is as long as the one it came from and decodes to the same array again.
TEST(IntArrayTextTest, RandomAndMutatedTextsNeverDecodeIntoSomethingElse) {
    std::mt19937 random(27);
    // Beside the Base64 characters and the padding sign it holds some from outside the alphabet,
    // such as a line break, a space and a byte above 127.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\n-_ \x80";
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        if (n % 2 == 0) {
            std::vector<int> values(random() % 20);
            for (int& v : values)
                v = static_cast<int>(random());
            text = IntArrayText::Encode(values);
            // Makes one to three edits. A cut at 0 or an erase can empty the text, and the loop
            // must then stop because the next position is taken modulo the size.
            for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits) {
                const std::size_t at = random() % text.size();
                switch (random() % 4) {
                case 0:
                    text[at] = alphabet[random() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, 1);
                    break;
                case 2:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
                default:
                    text.resize(at);
                    break;
                }
            }
        } else {
            text.resize(random() % 40);
            for (char& c : text)
                c = alphabet[random() % alphabet.size()];
        }
        SCOPED_TRACE(text);
        std::string why;
        std::optional<std::vector<int>> decoded;
        ASSERT_NO_THROW(decoded = IntArrayText::Decode(text, &why));
        if (!decoded) {
            ASSERT_FALSE(why.empty());
            continue;
        }
        ++accepted;
        const std::string again = IntArrayText::Encode(*decoded);
        // Comparing sizes leaves room for a text that differs only in the unused last bits before
        // the padding.
        ASSERT_EQ(again.size(), text.size());
        ASSERT_EQ(IntArrayText::Decode(again), decoded);
    }
    // Half of the 20000 texts are edited encodings; without this floor the loop could pass with
    // Decode refusing everything.
    EXPECT_GT(accepted, 1000) << "the mutations should leave many texts valid";
}
