#include "state/CloudLogin.h"

#include "platform/services/FacebookSdk.h"
#include "platform/services/PlayGames.h"
#include "state/GameManager.h"

std::optional<std::string> CloudLoginToken() {
    if (!GameManager::userID || GameManager::userID->empty()) return std::nullopt;
    const std::string& id = *GameManager::userID;
    if (GameManager::_typeLogin == 0) {
        const auto token = engine::FacebookSdk::CurrentAccessToken();
        if (token && token->userId == id) return token->tokenString;
    } else if (GameManager::_typeLogin == 1) {
        if (engine::PlayGames::LocalUserId() == id) return engine::PlayGames::IdToken();
    }
    return std::nullopt;
}
