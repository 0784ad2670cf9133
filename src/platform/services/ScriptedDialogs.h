#pragma once
// Native dialogs without a display: rating requests take the scripted answers in order (Decline once the
// script runs out), and every request and alert is kept for the caller to read.
#include "platform/services/NativeDialogs.h"

#include <deque>
#include <vector>

namespace engine {

class ScriptedDialogs : public NativeDialogs {
  public:
    struct Alert {
        std::string title;
        std::string message;
    };

    void ShowRatingRequest(const std::function<void(RatingAnswer)>& answered) override;
    void ShowAlert(const std::string& title, const std::string& message) override;

    void ScriptRatingAnswer(RatingAnswer answer) { answers_.push_back(answer); }
    int ratingRequests() const { return ratingRequests_; }
    const std::vector<Alert>& alerts() const { return alerts_; }

  private:
    std::deque<RatingAnswer> answers_;
    int ratingRequests_ = 0;
    std::vector<Alert> alerts_;
};

} // namespace engine
