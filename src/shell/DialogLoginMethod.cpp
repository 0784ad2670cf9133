/*
 * Runs one of two provider logins, stores the account in the game state and then fetches its
 * record. Both logins answer through a callback and meet in GetDataUser, which starts the fetch
 * routine. That routine takes the cloud turn, waits for the outcome and closes the dialog only
 * when the save/load dialog is shown.
 */
#include "shell/DialogLoginMethod.h"

#include "platform/core/Log.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/PlayGames.h"
#include "shell/CloudFetch.h"
#include "shell/SaveLoadDialog.h"
#include "state/GameManager.h"

namespace {

using G = GameManager;

// A login started while a request runs would start a second fetch.
bool RequestRuns(const char* what) {
    // This only looks at the flag and takes no turn; FetchRecord takes it once the login has
    // ended.
    if (!CloudRequest::Busy()) return false;
    engine::Log::Warn("login: {} asked while a cloud request runs; ignored", what);
    return true;
}

} // namespace

void DialogLoginMethod::Awake() {
    if (_dialogGG) _dialogGG->SetActive(true);
    if (_dialogGC) _dialogGC->SetActive(false);
}

void DialogLoginMethod::LoginWithFB() {
    if (RequestRuns("a Facebook login")) return;
    // The answer may come after the dialog is destroyed, so the callback holds a weak reference
    // and does nothing once it is gone.
    const engine::WeakRef<DialogLoginMethod> self = this;
    engine::FacebookSdk::LogInWithReadPermissions({"public_profile", "email", "user_friends"},
                                                  [self](const engine::FacebookSdk::LoginResult& result) {
                                                      if (self) self->AuthCallback(result);
                                                  });
}

// A cancelled or failed login fails even while an older token is still held.
void DialogLoginMethod::AuthCallback(const engine::FacebookSdk::LoginResult& result) {
    const auto token = engine::FacebookSdk::CurrentAccessToken();
    if (result.cancelled || !result.error.empty() || !engine::FacebookSdk::IsLoggedIn() || !token) {
        LoginFailed();
        return;
    }
    // The account goes into the game state before GetDataUser, because the fetch takes the account
    // as it starts. _typeLogin is 0 here, 1 after a Play Games sign-in and 2 for a guest.
    G::userID = token->userId;
    G::isLogin = 1;
    G::_typeLogin = 0;
    GetDataUser();
}

void DialogLoginMethod::LoginWithGG() {
    if (RequestRuns("a Google Play Games sign-in")) return;
    const engine::WeakRef<DialogLoginMethod> self = this;
    engine::PlayGames::Authenticate([self](bool success) {
        if (self) self->AfterSignIn(success);
    });
}

void DialogLoginMethod::AfterSignIn(bool success) {
    if (!success) {
        LoginFailed();
        return;
    }
    G::userID = engine::PlayGames::LocalUserId();
    G::isLogin = 1;
    G::_typeLogin = 1;
    GetDataUser();
}

void DialogLoginMethod::LoginFailed() {
    engine::NativeDialogs::Current().ShowAlert(kLoginFailedTitle, CloudFetch::kCheckConnection);
    // This also ends a login that was valid before the attempt; userID and _typeLogin keep their
    // old values.
    G::isLogin = 0;
}

void DialogLoginMethod::CloseDialog() { gameObject()->SetActive(false); }

void DialogLoginMethod::GetDataUser() {
    // The player can close the dialog while the provider's login is open; the login then still
    // counts, but no fetch follows.
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Warn("login: the login dialog was closed before the login ended; no fetch");
        return;
    }
    StartCoroutine(FetchRecord());
}

engine::Routine DialogLoginMethod::FetchRecord() {
    // Another request may have begun while the login was under way, so the turn can still be
    // refused here. The dialog then stays open.
    auto turn = CloudRequest::Begin("a fetch after a login");
    if (!turn) co_return;
    // Shared with the nested routine, which reports its end through it; read only after the wait.
    auto outcome = std::make_shared<CloudFetch::Outcome>(CloudFetch::Outcome::Running);
    co_await CloudFetch::GetDataUser(std::move(*turn), _typeSaveLoad, CloudFetch::Caller::Login, _loadingLogin,
                                     saveloadDialog, outcome);
    if (*outcome == CloudFetch::Outcome::Shown) CloseDialog();
    if (*outcome == CloudFetch::Outcome::NeedsLogin)
        engine::Log::Error("login: the login gave no token for the account; nothing is fetched");
}
