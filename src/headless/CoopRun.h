#pragma once
// A headless co-op run: from the map it opens the real co-op lobby (past the online gate), creates a room and
// readies once a partner is in, or joins the first open room and readies, then follows the match: it ends the
// run when the asked-for wave is announced (play halted as at a loss), and takes its report 2 s after that or
// after the loss. With autoplay it buys castle levels until every slot is open (each when the castle is low, as a
// level heals it to its new full health), then the cheapest tower level, and its fighter plays (CoopFighterBot),
// until the match is over or the room is gone; then it lets go of the controls and says so once. A room server
// that cannot be reached, or is lost before the match, ends the run at once ("disconnected"): the lobby itself
// waits for the player, who is not there.
#include "headless/CoopFighterBot.h"
#include "platform/core/World.h"

#include <optional>
#include <string>

namespace headless {

class CoopRun : public engine::WorldService {
  public:
    enum class Role { Host, Join };
    struct Config {
        Role role = Role::Host;
        std::optional<int> lastWave;
        bool autoplay = false;
    };
    static constexpr const char* kScene = "Shop";
    static constexpr double kReportAfter = 2.0;

    static CoopRun* Running();
    void Begin(const Config& config);
    bool done() const { return done_; }
    const Config& config() const { return config_; }
    // Whether this run has met a match.
    bool matched() const { return matched_; }
    // The partner's fighter as this client last had it (its copy goes when the partner leaves first).
    const std::optional<CoopFighterBot::Seen>& partnerSeen() const { return partnerSeen_; }

  private:
    void Step();
    void Lobby();
    // Before the match: where the run waits, and its end once the connection is gone.
    void WatchConnection();
    void Match();
    void Buy();

    Config config_;
    bool started_ = false;
    bool opened_ = false;
    bool created_ = false;
    bool readied_ = false;
    bool matched_ = false;
    bool done_ = false;
    bool stopped_ = false; // the bot has stopped pressing
    bool reached_ = false; // the room server has answered
    // Where the run waits for its match, for the log: the room it is in, or the lobby.
    std::string waitingRoom_;
    bool waitedInLobby_ = false;
    int frames_ = 0;
    std::optional<double> endedAt_;
    double nextBuy_ = 0.0;
    CoopFighterBot fighter_;
    std::optional<CoopFighterBot::Seen> partnerSeen_;
};

// Names the player of a save without a name, points the room service at SERVERHOST:SERVERPORT when given,
// and starts the run.
void StartCoop(const CoopRun::Config& config, const std::string& serverHost, int serverPort);
bool CoopDone();

} // namespace headless
