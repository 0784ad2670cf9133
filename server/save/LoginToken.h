#pragma once
// Signed tokens of the save server: who logged in (the provider and its account id), what the token is for, and
// until when, signed with HMAC-SHA256 under the server's own key. The server alone holds the key (a key file of
// its own); the game only carries the tokens it was given, as "Authorization: Bearer <token>", and never logs them.
#include <cstdint>
#include <optional>
#include <string>

namespace save_server {

// What a token lets its holder do.
enum class TokenKind {
    Access,  // read and write the record of its account
    Refresh, // get a new access token without a new login
    Proof,   // a stand-in provider's word that its account logged in
};

struct LoginClaims {
    std::string provider; // "facebook" or "playgames"
    std::string userId;
    int64_t expires = 0; // seconds since the epoch
    TokenKind kind = TokenKind::Access;
};

class LoginToken {
  public:
    static constexpr int64_t kAccessSeconds = 3600;
    static constexpr int64_t kRefreshSeconds = 30 * 24 * 3600;
    static constexpr int64_t kProofSeconds = 300;

    static std::string Sign(const LoginClaims& claims, const std::string& secret);
    // The claims of a well-formed token of KIND whose signature holds and which has not expired at NOW;
    // otherwise none, and WHY says which check failed (never the token itself).
    static std::optional<LoginClaims> Verify(const std::string& token, TokenKind kind, const std::string& secret,
                                             int64_t now, std::string& why);
    // The key in the key file at PATH. A missing file is made first: 32 random bytes, hex, readable by its owner
    // only; when two programs race to make it, both end up reading the one that won. The file is read only when it
    // is a regular file of at most 4 KiB, without waiting on a pipe. None, with WHY, when it cannot be read or
    // made, is not a regular file, or holds fewer than 32 characters.
    static std::optional<std::string> LoadSecret(const std::string& path, std::string& why);
    // 32 random bytes, hex: the key of a process that keeps it in memory only.
    static std::optional<std::string> RandomSecret();
    static int64_t Now();
};

} // namespace save_server
