#pragma once
// Local stand-in of the game service's leaderboards: a reported score is kept in this world's list (oldest
// first) and its completion runs at once. Nothing is sent anywhere and nothing is stored across runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Leaderboard {
  public:
    struct Score {
        std::string board;
        int64_t value;
    };

    // An empty board id or a negative score is refused: logged, not kept, and DONE hears false.
    static void ReportScore(const std::string& board, int64_t value, const std::function<void(bool)>& done = {});
    static const std::vector<Score>& Reported();
};

} // namespace engine
