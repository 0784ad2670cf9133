// Login tokens: what a check refuses, and the key file made once, whole, readable by its owner only.
#include "platform/web/LoginToken.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using engine::LoginToken;

// Signs login tokens with a key, checks them at a fixed time, and loads the key from a file that
// is created when absent. The first test spoils one good token in several ways and expects each to
// be refused with a reason. The second lets several threads ask for the same new key file and
// expects one shared key.
const std::string kSecret = "0123456789abcdef0123456789abcdef";

TEST(LoginToken, OnlyAnIntactUnexpiredTokenPasses) {
    const int64_t now = 1'800'000'000;
    const std::string token = LoginToken::Sign({"playgames", "g-1", now + 60}, kSecret);
    std::string why;
    const auto claims = LoginToken::Verify(token, kSecret, now, why);
    ASSERT_TRUE(claims) << why;
    EXPECT_EQ(claims->provider, "playgames");
    EXPECT_EQ(claims->userId, "g-1");
    EXPECT_EQ(claims->expires, now + 60);

    std::string flipped = token;
    // Picks a letter that differs from the present one, so the token really changes whatever it
    // held.
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    const std::pair<std::string, std::string> refused[] = {
        {"expired", LoginToken::Sign({"playgames", "g-1", now}, kSecret)},
        {"another key", LoginToken::Sign({"playgames", "g-1", now + 60}, kSecret + "x")},
        {"claims changed", flipped},
        {"no signature", token.substr(0, token.find('.'))},
        {"two dots", token + ".x"},
        {"empty", ""},
    };
    for (const auto& [what, bad] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(LoginToken::Verify(bad, kSecret, now, why));
        EXPECT_FALSE(why.empty());
        // The reason must not repeat the token. An empty token would be found in any string, so a
        // character not expected in a reason is searched for instead.
        EXPECT_EQ(why.find(bad.empty() ? "\x01" : bad), std::string::npos);
    }
}

TEST(LoginToken, TheKeyFileIsMadeOnceWholeAndPrivate) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/keys/login-token.secret";
    std::vector<std::string> secrets(8);
    std::vector<std::thread> makers;
    for (auto& secret : secrets)
        makers.emplace_back([&path, &secret] {
            std::string why;
            secret = LoginToken::LoadSecret(path, why).value_or("failed: " + why);
        });
    for (auto& t : makers)
        t.join();
    for (const auto& secret : secrets)
        EXPECT_EQ(secret, secrets[0]);
    // Equal strings alone could be eight equal failures; the length rules that out.
    EXPECT_EQ(secrets[0].size(), 64u);
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    std::ofstream(dir.str() + "/short") << "too short\n";
    std::string why;
    EXPECT_FALSE(LoginToken::LoadSecret(dir.str() + "/short", why));
    EXPECT_NE(why.find("fewer than"), std::string::npos);
}

} // namespace
