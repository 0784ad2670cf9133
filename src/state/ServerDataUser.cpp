/*
 * Makes the save server's record from the live game state, or reads one out of a server answer.
 * Reading checks the outer object, then the owner, then the nested progress text, then the
 * optional fields, and stops at the first failure with its reason. The game state is only read
 * here, so a refused answer changes no progress.
 */
#include "state/ServerDataUser.h"

#include "platform/core/Application.h"
#include "state/DataUser.h"
#include "state/GameManager.h"

#include <nlohmann/json.hpp>

ServerDataUser ServerDataUser::FromGameState() {
    return {GameManager::userID.value_or(""), GameManager::userName, DataUser::FromGameState().ToJsonText(),
            engine::Application::version(), 0};
}

std::optional<ServerDataUser> ServerDataUser::Parse(const std::string& answer, const std::string& userID,
                                                    std::string& why) {
    // With exceptions off, malformed text yields a discarded value, which the object check refuses
    // just as it does an array.
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    // Null stands for both a missing key and a wrong type. The pointer leads into json, which must
    // outlive it.
    const auto text = [&](const char* key) -> const nlohmann::json* {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? &*it : nullptr;
    };
    const nlohmann::json* id = text("userID");
    const nlohmann::json* name = text("userName");
    const nlohmann::json* data = text("userData");
    if (!id || !name || !data) {
        why = "userID, userName or userData is missing or not a text";
        return std::nullopt;
    }
    if (id->get<std::string>() != userID) {
        why = "the record is for another account";
        return std::nullopt;
    }
    // The progress is JSON inside a JSON text, so it needs a second parse. "{}" passes and "[]"
    // doesn't; the result is dropped and the text kept as received.
    if (!nlohmann::json::parse(data->get<std::string>(), nullptr, false).is_object()) {
        why = "userData is not a JSON object";
        return std::nullopt;
    }
    ServerDataUser record{*id, *name, *data, "", 0};
    if (const auto it = json.find("version"); it != json.end()) {
        if (!it->is_string()) {
            why = "version is not a text";
            return std::nullopt;
        }
        record.version = *it;
    }
    if (const auto it = json.find("isBlock"); it != json.end()) {
        // Absent leaves 0, but a present value must be an integer: 1 passes, while 1.0, true and
        // null are refused.
        if (!it->is_number_integer()) {
            why = "isBlock is not a number";
            return std::nullopt;
        }
        record.isBlock = it->get<int>();
    }
    return record;
}
