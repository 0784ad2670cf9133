#pragma once
// The requests to the save server (settings "saveServerUrl", "saveServerCaFile", "webTimeoutSeconds"): the read of
// an account's record and the form upload of the save script, which carry the account's access token, and the
// logins that get one (for a provider's proof, or for a refresh token). Every field is percent-encoded.
#include "platform/web/WebRequest.h"

#include <string>

class SaveScript {
  public:
    static constexpr const char* kPath = "KorvathZorbin2/SaveUserData.php";
    static constexpr const char* kLoginPath = "KorvathZorbin2/Login.php";

    static std::string Address();
    static engine::WebRequest GetUserData(const std::string& userID, const std::string& token);
    static engine::WebRequest SetUserData(const std::string& userID, const std::string& userName,
                                          const std::string& userData, const std::string& token);
    static engine::WebRequest Login(const std::string& provider, const std::string& proof);
    static engine::WebRequest Refresh(const std::string& refreshToken);
};
