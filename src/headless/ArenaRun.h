#pragma once
// A headless arena run: from the map it opens the arena's entry dialog (past the gate), taps the stake, and
// follows the match to its end, or until the run's time is up; its report says what the match held for this
// player.
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <string>

namespace headless {

class ArenaRun : public engine::WorldService {
  public:
    struct Config {
        std::string name;
        int mode = 0; // 0 coins, 1 gems
        bool autoplay = false;
    };
    static constexpr const char* kScene = "Shop";
    static constexpr double kReportAfter = 2.0;

    static ArenaRun* Running();
    void Begin(const Config& config);
    bool done() const { return done_; }
    nlohmann::json Report() const;

  private:
    void Step();
    void Map();
    void Match();

    Config config_;
    bool started_ = false, tapped_ = false, met_ = false, done_ = false;
    bool masterChanged_ = false;
    int firstMaster_ = 0;
    int frames_ = 0, tappedAt_ = 0;
    std::string result_ = "timeout";
    nlohmann::json last_ = nlohmann::json::object();
    double endedAt_ = -1.0;
};

// Names the player, points the room service at SERVERHOST:SERVERPORT when given, and starts the run.
void StartArena(const ArenaRun::Config& config, const std::string& serverHost, int serverPort);
bool ArenaDone();

} // namespace headless
