/*
 * Signs proofs in Issue and verifies them in Check with one random key per object, so an issued
 * proof needs no record here, and a proof signed by another instance does not pass.
 */
#include "StandInProvider.h"

#include "LoginToken.h"

#include <stdexcept>

namespace save_server {

// Throws when no random bytes can be had, so no provider exists without a key.
StandInProvider::StandInProvider(std::string name, std::set<std::string> accounts)
    : name_(std::move(name)), accounts_(std::move(accounts)) {
    auto key = LoginToken::RandomSecret();
    if (!key) throw std::runtime_error("no random bytes for the stand-in provider's key");
    key_ = std::move(*key);
}

std::optional<std::string> StandInProvider::Check(const std::string& proof, std::string& why) {
    const auto claims = LoginToken::Verify(proof, TokenKind::Proof, key_, LoginToken::Now(), why);
    if (!claims) return std::nullopt;
    // The account is looked up again, not only the name.
    if (claims->provider != name_ || !accounts_.contains(claims->userId)) {
        why = "the proof is not one of this provider";
        return std::nullopt;
    }
    return claims->userId;
}

std::optional<std::string> StandInProvider::Issue(const std::string& userId, std::string& why) const {
    if (!accounts_.contains(userId)) {
        why = "the stand-in " + name_ + " has no such account";
        return std::nullopt;
    }
    return LoginToken::Sign({name_, userId, LoginToken::Now() + LoginToken::kProofSeconds, TokenKind::Proof}, key_);
}

} // namespace save_server
