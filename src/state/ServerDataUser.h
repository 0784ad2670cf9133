#pragma once
// The save server's record: the owner's account id and name at the upload, the progress record (DataUser) as
// JSON text, the app's version, and a flag only the server sets.
#include <optional>
#include <string>

struct ServerDataUser {
    std::string userID;
    std::string userName;
    std::string userData;
    std::string version;
    int isBlock = 0;

    // The device's progress wrapped as a record: what the save/load dialog shows when the server has none.
    static ServerDataUser FromGameState();
    // An answer of the server read as the record of USERID: none, with WHY, when it is not a JSON object with
    // the texts userID, userName and userData (itself a JSON object), is for another account, or has a version
    // or isBlock of the wrong kind.
    static std::optional<ServerDataUser> Parse(const std::string& answer, const std::string& userID, std::string& why);
};
