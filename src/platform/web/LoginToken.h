#pragma once
// Signed login tokens: who logged in (the provider and its account id) until when, signed with HMAC-SHA256 under
// a secret that the login provider and the save server share through a key file. The token travels as
// "Authorization: Bearer <token>"; the game holds it in memory only and never logs it.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LoginClaims {
    std::string provider; // "facebook" or "playgames"
    std::string userId;
    int64_t expires = 0; // seconds since the epoch
};

class LoginToken {
  public:
    static constexpr int64_t kLifetimeSeconds = 3600;

    static std::string Sign(const LoginClaims& claims, const std::string& secret);
    // The claims of a well-formed token whose signature holds and which has not expired at NOW; otherwise none,
    // and WHY says which check failed (never the token itself).
    static std::optional<LoginClaims> Verify(const std::string& token, const std::string& secret, int64_t now,
                                             std::string& why);
    // The secret in the key file at PATH. A missing file is made first: 32 random bytes, hex, readable by its
    // owner only; when two programs race to make it, both end up reading the one that won. None, with WHY,
    // when the file cannot be read or made, or holds fewer than 32 characters.
    static std::optional<std::string> LoadSecret(const std::string& path, std::string& why);
    static int64_t Now();
};

} // namespace engine
