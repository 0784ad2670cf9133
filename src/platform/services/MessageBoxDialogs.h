#pragma once
// Native dialogs of the desktop: SDL message boxes, modal over the game window.
#include "platform/services/NativeDialogs.h"

namespace engine {

class MessageBoxDialogs : public NativeDialogs {
  public:
    void ShowRatingRequest(const std::function<void(RatingAnswer)>& answered) override;
    void ShowAlert(const std::string& title, const std::string& message) override;
};

} // namespace engine
