/*
 * Reads the player's server record and opens the save/load dialog with it. GetDataUser first
 * obtains a login token, with one silent renewal if there is none, then requests the record, turns
 * the answer into a ServerDataUser and fills the dialog. Each way out writes the shared outcome,
 * which is how the caller learns the result of the coroutine. The interface objects are held
 * weakly, since they may vanish during a wait.
 */
#include "shell/CloudFetch.h"

#include "platform/core/Log.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/PlayGames.h"
#include "shell/SaveLoadDialog.h"
#include "shell/SettingDialog.h"
#include "state/CloudLogin.h"
#include "state/GameManager.h"
#include "state/SaveScript.h"

namespace {

void SetActive(const engine::WeakRef<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Alert(const char* title, const char* message) { engine::NativeDialogs::Current().ShowAlert(title, message); }

// Only the settings caller gets an alert here; another caller has just the Failed outcome to act
// on.
void RequestFailed(CloudFetch::Caller caller, const std::string& error) {
    engine::Log::Error("cloud: the read of the server record failed: {}", error);
    if (caller == CloudFetch::Caller::Settings) Alert(CloudFetch::kFailedTitle, CloudFetch::kCheckConnection);
}

void Unreadable(CloudFetch::Caller caller, const std::string& why) {
    engine::Log::Error("cloud: the server's answer is not a readable record: {}", why);
    if (caller == CloudFetch::Caller::Settings)
        Alert(CloudFetch::kFailedTitle, CloudFetch::kCheckConnection);
    else
        Alert("Error", "Verification failed. Please try again.");
}

// Asks the account's provider for a new token without the player; true once it has answered.
std::shared_ptr<bool> AskSilently() {
    // Shared with the callback, so an answer that comes after the waiting routine has gone still
    // writes to live memory. The flag says only that an answer came, not that it was a success.
    auto answered = std::make_shared<bool>(false);
    if (GameManager::_typeLogin == 0)
        engine::FacebookSdk::RefreshCurrentAccessToken([answered](const auto&) { *answered = true; });
    else if (GameManager::_typeLogin == 1)
        engine::PlayGames::Authenticate([answered](bool) { *answered = true; });
    else
        *answered = true;
    return answered;
}

} // namespace

// The turn is never read, but as a by-value parameter it lives in the coroutine frame until the
// routine is over.
engine::Routine CloudFetch::GetDataUser([[maybe_unused]] CloudRequest::Turn turn, int kind, Caller caller,
                                        engine::WeakRef<engine::GameObject> loading,
                                        engine::WeakRef<SaveLoadDialog> dialog, std::shared_ptr<Outcome> outcome) {
    const std::string userID = GameManager::userID.value_or("");
    auto login = std::make_shared<CloudLogin::Outcome>();
    co_await CloudLogin::ServerToken(login);
    // A new token is sought only when the server was reached and gave none; a failed request goes
    // straight to the failure branch below.
    if (!login->token && !login->requestFailed) {
        const std::shared_ptr<bool> answered = AskSilently();
        // Named first: GCC 12 destroys a capturing lambda that is a temporary of a co_await expression
        // twice, which let the answer flag go while the wait still read it.
        engine::WaitForCondition untilAnswered = engine::WaitUntil([answered] { return *answered; });
        co_await std::move(untilAnswered);
        co_await CloudLogin::ServerToken(login);
    }
    if (login->requestFailed) {
        RequestFailed(caller, login->error);
        *outcome = Outcome::Failed;
        co_return;
    }
    // The waits above leave time for the account to change. If it was A at the start and is B now,
    // the routine stops before asking for A's record.
    if (!login->token || GameManager::userID.value_or("") != userID) {
        engine::Log::Warn("cloud: no login token for the account; the login dialog asks for one");
        *outcome = Outcome::NeedsLogin;
        co_return;
    }
    const std::string token = *login->token;

    SetActive(loading, true);
    const engine::WebResult answer = co_await SaveScript::GetUserData(userID, token);
    SetActive(loading, false);
    if (answer.failed) {
        RequestFailed(caller, answer.error);
        *outcome = Outcome::Failed;
        co_return;
    }
    // An answer of "0" takes the record from the current game state, an empty one leaves it unset,
    // and other text goes to the parser.
    std::optional<ServerDataUser> record;
    std::string why = "the answer is empty";
    if (answer.body == "0")
        record = ServerDataUser::FromGameState();
    else if (!answer.body.empty())
        record = ServerDataUser::Parse(answer.body, userID, why);
    // Replaces the reason only when the record was good, so a parsing error keeps its own text in
    // the log.
    if (record && !dialog) why = "there is no save/load dialog to fill";
    if (!record || !dialog) {
        Unreadable(caller, why);
        *outcome = Outcome::Failed;
        co_return;
    }
    // Reached only with both a record and a dialog, so a failed read leaves the earlier
    // serverDataUser in place. The dialog is filled before its object is made active.
    SettingDialog::serverDataUser = *record;
    dialog->ShowDialog(kind, *record);
    dialog->gameObject()->SetActive(true);
    *outcome = Outcome::Shown;
}
