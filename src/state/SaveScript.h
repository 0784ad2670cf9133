#pragma once
// The two requests to the save script on the save server (settings "saveServerUrl", "saveServerCaFile",
// "webTimeoutSeconds"): the read of an account's record and the form upload. Both carry the account's login
// token; ids, names and the record are percent-encoded.
#include "platform/web/WebRequest.h"

#include <string>

class SaveScript {
  public:
    static constexpr const char* kPath = "KorvathZorbin2/SaveUserData.php";

    static std::string Address();
    static engine::WebRequest GetUserData(const std::string& userID, const std::string& token);
    static engine::WebRequest SetUserData(const std::string& userID, const std::string& userName,
                                          const std::string& userData, const std::string& token);
};
