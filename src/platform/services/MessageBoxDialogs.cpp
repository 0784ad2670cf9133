/*
 * Puts the rating question and the one-button alert on screen as SDL message boxes, holding up the
 * calling thread until the box is closed. Both boxes take the window with keyboard focus as their
 * parent. A rating request that SDL cannot show still gets an answer, Decline, while an alert that
 * SDL cannot show is passed on to the fallback kept in NativeDialogs.
 */
#include "platform/services/MessageBoxDialogs.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <array>

namespace engine {

void MessageBoxDialogs::ShowRatingRequest(const std::function<void(RatingAnswer)>& answered) {
    // Each button's id is the RatingAnswer value itself (Rate 0, Feedback 1, Decline 2), so the id
    // SDL writes to chosen casts straight back to an answer.
    const std::array<SDL_MessageBoxButtonData, 3> buttons{{
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(RatingAnswer::Rate), "Rate"},
        {0, static_cast<int>(RatingAnswer::Feedback), "Send feedback"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(RatingAnswer::Decline), "Not now"},
    }};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 SDL_GetKeyboardFocus(),
                                 "Enjoying Korvath?",
                                 "Would you take a moment to rate the game?",
                                 static_cast<int>(buttons.size()),
                                 buttons.data(),
                                 nullptr};
    int chosen = static_cast<int>(RatingAnswer::Decline);
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        Log::Warn("cannot show the rating request: {}", SDL_GetError());
        chosen = static_cast<int>(RatingAnswer::Decline);
    }
    // A box closed by the window manager reports -1.
    if (chosen < 0) chosen = static_cast<int>(RatingAnswer::Decline);
    answered(static_cast<RatingAnswer>(chosen));
}

void MessageBoxDialogs::ShowAlert(const std::string& title, const std::string& message) {
    // Both key flags sit on the one button, so Return and Escape alike close the alert.
    const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                      0, "OK"};
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION, SDL_GetKeyboardFocus(), title.c_str(), message.c_str(), 1, &ok, nullptr};
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) == 0) return;
    Log::Info("no system message box for the alert \"{}\" ({}); the game shows it", title, SDL_GetError());
    ShowFallbackAlert(title, message);
}

} // namespace engine
