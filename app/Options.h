#pragma once
// Command line of korvath.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::string dataDir;
    uint32_t seed = 1;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string scene;
    std::optional<int> stage;
    std::optional<int> spawn;
    std::optional<int> defense;     // a single-player defense run on this stage (0 to 8)
    bool autoplay = false;          // a bot plays (the stage or defense run, or from the menus); without a limit it
                                    // stops after 600 s
    std::vector<std::string> press; // buttons to press in order, by name
    std::string report;             // "" none, "-" stdout, else a file
    std::string screenshot;
    std::string date;       // YYYY-MM-DD: the device's date for this run; empty: the system's
    bool coopHost = false;  // plays a co-op match: creates a room and readies once a partner is in
    bool coopJoin = false;  // plays a co-op match: joins the first open room and readies
    std::string serverHost; // --server: the room server of this run (empty: the settings')
    int serverPort = 0;
    bool arena = false;           // plays an arena match from the map's entry dialog
    std::string name;             // --name: the player's name for the arena run
    std::optional<int> arenaMode; // --arena-mode: 0 coins (the default), 1 gems
    std::optional<int> coopWaves; // the co-op run ends at the announcement of this wave index
    bool help = false;
};

// Parses argv; on a bad option or value, returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string DefaultDataDir();
const char* UsageText();
