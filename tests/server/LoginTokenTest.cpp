// Login tokens: what a check refuses, and the key file made once, whole, readable by its owner only, and read only
// when it is a regular file (a pipe in its place would wait for a writer for ever).
#include "LoginToken.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using save_server::LoginToken;
using save_server::TokenKind;

// 32 characters, the least that the key file test below lets a key have.
const std::string kSecret = "0123456789abcdef0123456789abcdef";

TEST(LoginToken, OnlyAnIntactUnexpiredTokenPasses) {
    // Signing and checking both work from this fixed time, so the result doesn't depend on the
    // machine's clock.
    const int64_t now = 1'800'000'000;
    const std::string token = LoginToken::Sign({"playgames", "g-1", now + 60, TokenKind::Access}, kSecret);
    std::string why;
    const auto claims = LoginToken::Verify(token, TokenKind::Access, kSecret, now, why);
    ASSERT_TRUE(claims) << why;
    EXPECT_EQ(claims->provider, "playgames");
    EXPECT_EQ(claims->userId, "g-1");
    EXPECT_EQ(claims->expires, now + 60);

    // Swapping to B when the character is already A makes sure that the token really changes.
    std::string flipped = token;
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    // Each case spoils one thing and is checked as an access token at the same time. The expired
    // one ends exactly at now: a token must end later than the moment of the check, so now + 60
    // passes and now doesn't.
    const std::pair<std::string, std::string> refused[] = {
        {"expired", LoginToken::Sign({"playgames", "g-1", now, TokenKind::Access}, kSecret)},
        {"another key", LoginToken::Sign({"playgames", "g-1", now + 60, TokenKind::Access}, kSecret + "x")},
        {"a refresh token", LoginToken::Sign({"playgames", "g-1", now + 60, TokenKind::Refresh}, kSecret)},
        {"a provider's proof", LoginToken::Sign({"playgames", "g-1", now + 60, TokenKind::Proof}, kSecret)},
        {"claims changed", flipped},
        {"no signature", token.substr(0, token.find('.'))},
        {"two dots", token + ".x"},
        {"empty", ""},
    };
    for (const auto& [what, bad] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(LoginToken::Verify(bad, TokenKind::Access, kSecret, now, why));
        EXPECT_FALSE(why.empty());
        // The reason must not repeat the refused token. An empty string is found in any text, so
        // the empty case looks for a byte that no readable reason holds.
        EXPECT_EQ(why.find(bad.empty() ? "\x01" : bad), std::string::npos);
    }
}

// Eight threads ask for the same key at once, in a folder that doesn't exist yet, and all must get
// the one key that ends up in the file. The vector has its full size before the threads start, so
// each can write to its own element without a lock.
TEST(LoginToken, TheKeyFileIsMadeOnceWholeAndPrivate) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/keys/login-token.secret";
    std::vector<std::string> secrets(8);
    std::vector<std::thread> makers;
    for (auto& secret : secrets)
        makers.emplace_back([&path, &secret] {
            std::string why;
            // A failure is stored as text, so it shows up in the comparison with the others.
            secret = LoginToken::LoadSecret(path, why).value_or("failed: " + why);
        });
    for (auto& t : makers)
        t.join();
    for (const auto& secret : secrets)
        EXPECT_EQ(secret, secrets[0]);
    // Equal results alone could be eight equal failures or eight equally cut keys; the length
    // tells a whole key from those.
    EXPECT_EQ(secrets[0].size(), 64u);
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(LoginToken, AKeyFileThatIsNoFileIsRefusedAtOnce) {
    testing_support::TempDir dir;
    std::ofstream(dir.str() + "/short") << "too short\n";
    std::filesystem::create_directory(dir.str() + "/folder");
    ASSERT_EQ(mkfifo((dir.str() + "/pipe").c_str(), 0600), 0);
    // 5000 characters, past the limit of 4096 that the message names.
    std::ofstream(dir.str() + "/huge") << std::string(5000, 'k');
    const std::pair<const char*, const char*> cases[] = {
        {"short", "fewer than 32 characters"},
        {"folder", "a folder, not a file"},
        {"pipe", "a pipe, not a file"},
        {"huge", "more than the 4096 allowed"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_FALSE(LoginToken::LoadSecret(dir.str() + "/" + name, why));
        // Matching the message shows that each entry was refused for its own reason, not for
        // another fault such as a wrong path.
        EXPECT_NE(why.find(message), std::string::npos) << why;
    }
}

} // namespace
