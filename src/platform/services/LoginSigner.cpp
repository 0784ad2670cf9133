#include "platform/services/LoginSigner.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"
#include "platform/web/LoginToken.h"

#include <filesystem>

namespace engine {

std::optional<std::string> SignLogin(const std::string& provider, const std::string& userId) {
    std::filesystem::path path(ServiceSettings::Current().loginTokenSecretFile);
    // A relative path is taken from the data folder, not the working directory; an absolute one
    // needs no data folder.
    if (path.is_relative()) {
        if (Application::persistentDataPath.empty()) {
            Log::Error("login: no data folder for the key file {}; no login token", path.string());
            return std::nullopt;
        }
        path = std::filesystem::path(Application::persistentDataPath) / path;
    }
    std::string why;
    const auto secret = LoginToken::LoadSecret(path.string(), why);
    if (!secret) {
        Log::Error("login: {}; no login token", why);
        return std::nullopt;
    }
    // The expiry is a point in time, the present plus the lifetime, fixed at signing.
    return LoginToken::Sign({provider, userId, LoginToken::Now() + LoginToken::kLifetimeSeconds}, *secret);
}

} // namespace engine
