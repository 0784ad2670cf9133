#pragma once
// DataInstace (for DataInstance) is the table of enemy ids by stage, wave and slot; see docs/GLOSSARY.md.
// The game state's constant progression tables: experience per level, the enemy waves of every
// campaign stage and the weapon icons per evolution tier. Built once before main, never written,
// shared by every world; GameManager derives from this so readers write GameManager::DataInstace.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GameManagerTables {
    GameManagerTables() = delete;

    // [stage][wave][slot] -> enemy kind.
    using StageWaves = std::vector<std::vector<std::vector<int>>>;

    static constexpr int kCampaignStages = 160;

    // Entry L - 1: experience needed to go from level L to level L + 1.
    static const std::array<int, 120> ExpMaxlevelPlayer;
    // Read from assets/tables/DataInstace.json.
    static const StageWaves DataInstace;
    // [weapon][evolution tier = level / 5] -> icon sprite name.
    static const std::vector<std::vector<std::string>> nameSpriteWeapon;

    // Reads and checks a wave table file. A missing or malformed file is logged as an error and
    // yields kCampaignStages stages without waves, so every stage index still reads safely.
    static StageWaves ReadDataInstace(const std::string& path);
    // The kinds a wave may send: ordinary kinds 0 to 19 and 24, bosses 31 to 46.
    static bool IsWaveKind(std::int64_t kind);
};
