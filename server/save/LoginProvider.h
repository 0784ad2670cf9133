#pragma once
// A login provider as the save server sees it: the game logs in with the provider (Facebook, Google Play Games)
// and hands the server the provider's proof of that login; the server asks the provider whose login it is. A real
// provider's check (the provider's token-inspection call with the app's credentials) and the stand-in of this
// machine fit the same interface.
#include <optional>
#include <string>

namespace save_server {

class LoginProvider {
  public:
    virtual ~LoginProvider() = default;
    // The name the game sends with a proof: "facebook" or "playgames".
    virtual const std::string& Name() const = 0;
    // The account PROOF is a login of; none, with WHY, when the provider does not vouch for it. May be called
    // from several threads at once.
    virtual std::optional<std::string> Check(const std::string& proof, std::string& why) = 0;
};

} // namespace save_server
