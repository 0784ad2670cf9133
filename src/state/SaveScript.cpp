/*
 * Turns an account's data or a login proof into web requests for two scripts under one configured
 * base address. The record requests carry the access token in a header; the logins carry none,
 * since they are what obtains it. Settings are read afresh for each request, so nothing is
 * remembered between calls.
 */
#include "state/SaveScript.h"

#include "platform/core/Application.h"
#include "platform/services/ServiceSettings.h"

namespace {

engine::WebOptions Options() {
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    return {settings.webTimeoutSeconds, settings.saveServerCaFile};
}

std::pair<std::string, std::string> Bearer(const std::string& token) { return {"Authorization", "Bearer " + token}; }

std::string Under(const char* path) {
    // A base of "x" and one of "x/" both give "x/" and the path. The empty check comes first
    // because back() on an empty string is undefined.
    std::string base = engine::ServiceSettings::Current().saveServerUrl;
    if (base.empty() || base.back() != '/') base += '/';
    return base + path;
}

} // namespace

std::string SaveScript::Address() { return Under(kPath); }

engine::WebRequest SaveScript::GetUserData(const std::string& userID, const std::string& token) {
    // The id is escaped by hand as it is joined into the query, where a raw "&" would start
    // another parameter. The cache headers keep an older copy of the record from being served.
    return engine::WebRequest::Get(
        Address() + "?GetUserData&&userID=" + engine::WebRequest::Escape(userID),
        {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}, Bearer(token)}, Options());
}

engine::WebRequest SaveScript::SetUserData(const std::string& userID, const std::string& userName,
                                           const std::string& userData, const std::string& token) {
    return engine::WebRequest::PostForm(Address(),
                                        {{"SetUserData", ""},
                                         {"userID", userID},
                                         {"userName", userName},
                                         {"userData", userData},
                                         {"version", engine::Application::version()}},
                                        {Bearer(token)}, Options());
}

// Shares its script with Refresh; only the field names tell the two apart.
engine::WebRequest SaveScript::Login(const std::string& provider, const std::string& proof) {
    return engine::WebRequest::PostForm(Under(kLoginPath), {{"provider", provider}, {"proof", proof}}, {}, Options());
}

engine::WebRequest SaveScript::Refresh(const std::string& refreshToken) {
    return engine::WebRequest::PostForm(Under(kLoginPath), {{"refresh", refreshToken}}, {}, Options());
}
