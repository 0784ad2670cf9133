#pragma once
// The stand-in login provider of this machine and of tests, where the real providers cannot be reached: it issues
// proofs itself, only for the accounts it is configured with, and the save server hands them out only to callers
// on the loopback host. Its key is made at start and lives in memory only, apart from the server's token key.
#include "LoginProvider.h"

#include <optional>
#include <set>
#include <string>

namespace save_server {

class StandInProvider : public LoginProvider {
  public:
    StandInProvider(std::string name, std::set<std::string> accounts);

    const std::string& Name() const override { return name_; }
    std::optional<std::string> Check(const std::string& proof, std::string& why) override;
    // A proof of a login of USERID, valid for a few minutes; none, with WHY, for an account not configured.
    std::optional<std::string> Issue(const std::string& userId, std::string& why) const;

  private:
    std::string name_;
    std::set<std::string> accounts_;
    std::string key_;
};

} // namespace save_server
