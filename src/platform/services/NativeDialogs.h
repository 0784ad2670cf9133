#pragma once
// The system's own modal dialogs: the rating request and the one-button alert. The window shows them as
// native message boxes; headless runs and tests answer from a script (ScriptedDialogs).
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class RatingAnswer { Rate, Feedback, Decline };

class NativeDialogs {
  public:
    virtual ~NativeDialogs() = default;
    // Asks the player to rate the game; the answer is handed to ANSWERED on this thread.
    virtual void ShowRatingRequest(const std::function<void(RatingAnswer)>& answered) = 0;
    // A message with a single "OK" button.
    virtual void ShowAlert(const std::string& title, const std::string& message) = 0;

    // This world's dialogs: message boxes in the window, a script headless.
    static NativeDialogs& Current();
    static void Use(std::shared_ptr<NativeDialogs> dialogs);

    // Where an alert goes when the system has no message box to show it in: the game draws it itself.
    using AlertFallback = std::function<void(const std::string& title, const std::string& message)>;
    static void SetAlertFallback(AlertFallback fallback);
    // Shows the alert through the fallback; false (logged) when none is set.
    static bool ShowFallbackAlert(const std::string& title, const std::string& message);
};

} // namespace engine
