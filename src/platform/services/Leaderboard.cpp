/*
 * Checks reported scores and appends the accepted ones to a list held by the current world,
 * telling the caller the verdict before the call returns.
 */
#include "platform/services/Leaderboard.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

struct ReportedScores : WorldService {
    std::vector<Leaderboard::Score> scores;
};

} // namespace

void Leaderboard::ReportScore(const std::string& board, int64_t value, const std::function<void(bool)>& done) {
    // Zero is a valid score; -1 or an empty board is not.
    const bool accepted = !board.empty() && value >= 0;
    if (accepted)
        World::Current().Service<ReportedScores>().scores.push_back({board, value});
    else
        Log::Warn("leaderboard: score {} for board \"{}\" refused", value, board);
    if (done) done(accepted);
}

// Refers to the live list, so later reports show up in it.
const std::vector<Leaderboard::Score>& Leaderboard::Reported() {
    return World::Current().Service<ReportedScores>().scores;
}

} // namespace engine
