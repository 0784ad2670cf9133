/*
 * Answers a rating request inside the call itself from the queue of scripted answers, and records
 * alerts instead of showing them. The request is counted and its answer removed before the
 * callback runs.
 */
#include "platform/services/ScriptedDialogs.h"

#include "platform/core/Log.h"

namespace engine {

void ScriptedDialogs::ShowRatingRequest(const std::function<void(RatingAnswer)>& answered) {
    ++ratingRequests_;
    RatingAnswer answer = RatingAnswer::Decline;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    answered(answer);
}

void ScriptedDialogs::ShowAlert(const std::string& title, const std::string& message) {
    Log::Info("alert \"{}\": {}", title, message);
    alerts_.push_back({title, message});
}

} // namespace engine
