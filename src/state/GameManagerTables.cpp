/*
 * Supplies the progression tables, built during static initialisation: the experience and icon
 * tables are written out here, the wave table comes from a JSON file. That file's text first goes
 * through a direct scan and a check of its shape and kinds. If either refuses, a general JSON
 * parse and a second form of the same checks decide, and these supply the reason for the log. The
 * two sets of checks share their limits, so a new rule belongs in both. A refused file leaves all
 * stages present but without waves.
 */
#include "state/GameManagerTables.h"
#include "platform/core/AssetsDir.h"
#include "platform/core/DataFile.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The limits are inclusive, and both Problem and Sound read them: 3 and 13 waves pass, 2 and 14 do
// not.
constexpr size_t kMinWaves = 3;
constexpr size_t kMaxWaves = 13;
constexpr size_t kMaxWaveSize = 17;

// Empty when the document is a well-formed table; otherwise what is wrong and where.
std::string Problem(const nlohmann::json& doc) {
    // The type is tested before the size because size() also answers for other JSON values, such
    // as the member count of an object.
    if (!doc.is_array() || doc.size() != GameManagerTables::kCampaignStages)
        return fmt::format("expected {} stages", GameManagerTables::kCampaignStages);
    for (size_t s = 0; s < doc.size(); ++s) {
        const auto& waves = doc[s];
        if (!waves.is_array() || waves.size() < kMinWaves || waves.size() > kMaxWaves)
            return fmt::format("stage {}: expected {} to {} waves", s, kMinWaves, kMaxWaves);
        for (size_t w = 0; w < waves.size(); ++w) {
            const auto& slots = waves[w];
            if (!slots.is_array() || slots.empty() || slots.size() > kMaxWaveSize)
                return fmt::format("stage {} wave {}: expected 1 to {} enemies", s, w, kMaxWaveSize);
            // The integer test comes first because get would turn 3.5 into 3 and throw on a
            // string. Reading 64 bits keeps 4294967296 from shrinking to 0, which is a valid kind.
            for (const auto& kind : slots)
                if (!kind.is_number_integer() || !GameManagerTables::IsWaveKind(kind.get<std::int64_t>()))
                    return fmt::format("stage {} wave {}: {} is no enemy kind", s, w, kind.dump());
        }
    }
    return {};
}

// The table as the game ships it: lists of lists of lists of plain integers. Read in place, without a JSON document
// in between; anything else in the text (another kind of value, a number JSON writes otherwise, a syntax fault)
// gives nothing, and the full JSON reader takes over, with its reasons for refusing.
class PlainWaves {
  public:
    // Only pointers into the text are kept, so the text must outlive the reader.
    explicit PlainWaves(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Each level appends an empty list and fills it through a reference, which stays valid because
    // the parent list does not grow until the inner List returns. For example, [[[1,2],[3]]] gives
    // one stage with two waves. Empty lists pass here and are left to Sound.
    std::optional<GameManagerTables::StageWaves> Read() {
        GameManagerTables::StageWaves stages;
        if (!List([&] {
                auto& waves = stages.emplace_back();
                return List([&] {
                    auto& slots = waves.emplace_back();
                    return List([&] { return Integer(slots); });
                });
            }))
            return std::nullopt;
        // Only blanks may follow the outer bracket; any other trailing text refuses the whole
        // table.
        Blank();
        if (at_ != end_) return std::nullopt;
        return stages;
    }

  private:
    void Blank() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    // On a mismatch only blanks are consumed, so List can try "]" first and still read an item at
    // the same place.
    bool Take(char c) {
        Blank();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }
    // "[" item ("," item)* "]" or "[]".
    template <class Item> bool List(Item item) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        // A comma obliges another item: in "[1,]" the item reader meets "]" and the list fails.
        do {
            if (!item()) return false;
        } while (Take(','));
        return Take(']');
    }
    // -?(0|[1-9][0-9]*), within an int, not followed by a fraction or an exponent.
    bool Integer(std::vector<int>& out) {
        Blank();
        // The minus is skipped only to look at the first digit; from_chars starts at the sign and
        // reads it itself.
        const char* digits = at_ != end_ && *at_ == '-' ? at_ + 1 : at_;
        if (digits == end_ || *digits < '0' || *digits > '9') return false;
        // Without this test from_chars would take 07 as 7, which JSON does not allow.
        if (*digits == '0' && digits + 1 != end_ && digits[1] >= '0' && digits[1] <= '9') return false;
        int value = 0;
        const auto [next, error] = std::from_chars(at_, end_, value);
        // A number beyond an int, such as 3000000000, comes back as an error. The look at the next
        // character stops 1.5 from being read as 1.
        if (error != std::errc() || (next != end_ && (*next == '.' || *next == 'e' || *next == 'E'))) return false;
        at_ = next;
        out.push_back(value);
        return true;
    }

    const char* at_;
    const char* end_;
};

// The checks of Problem, on a table already read.
bool Sound(const GameManagerTables::StageWaves& stages) {
    // Gives only yes or no; the place of a fault is found by Problem after the full parse.
    if (stages.size() != GameManagerTables::kCampaignStages) return false;
    for (const auto& waves : stages) {
        if (waves.size() < kMinWaves || waves.size() > kMaxWaves) return false;
        for (const auto& slots : waves) {
            if (slots.empty() || slots.size() > kMaxWaveSize) return false;
            for (const int kind : slots)
                if (!GameManagerTables::IsWaveKind(kind)) return false;
        }
    }
    return true;
}

// prefix1 ... prefixN, the last icon once more.
std::vector<std::string> Tiers(const std::string& prefix, int tiers) {
    // TIERS must be at least 1, since back() needs an element. With 5 tiers the list has six
    // names, indexes 0 to 5, and the last two are equal, so an index one past the top tier still
    // finds an icon.
    std::vector<std::string> names;
    for (int t = 1; t <= tiers; ++t)
        names.push_back(prefix + std::to_string(t));
    names.push_back(names.back());
    return names;
}

std::string DataInstacePath() { return engine::AssetsDir() + "/tables/DataInstace.json"; }

} // namespace

// The state sits below the enemies, so it cannot read their kind names; a test holds this to
// EnemyKind::ComesInWaves.
bool GameManagerTables::IsWaveKind(std::int64_t kind) {
    // Kinds 20 to 23 and 25 to 30 are left out, and negative values fail every range.
    return (kind >= 0 && kind <= 19) || kind == 24 || (kind >= 31 && kind <= 46);
}

GameManagerTables::StageWaves GameManagerTables::ReadDataInstace(const std::string& path) {
    const StageWaves noWaves(kCampaignStages);
    const engine::DataFile file = engine::DataFile::Read(path);
    if (file.status != engine::DataFile::Status::Read) {
        engine::Log::Error("Wave table {} cannot be opened ({})", path, file.error);
        return noWaves;
    }
    // The move hands the table over without copying its nested lists.
    if (auto plain = PlainWaves(file.text).Read(); plain && Sound(*plain)) return std::move(*plain);
    // The false turns parse exceptions into a discarded value; an exception thrown while
    // DataInstace is initialised would end the program before main.
    const auto doc = nlohmann::json::parse(file.text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error("Wave table {} is not JSON", path);
        return noWaves;
    }
    // Must come before the conversion below, which throws when a value has the wrong type.
    if (const auto problem = Problem(doc); !problem.empty()) {
        engine::Log::Error("Wave table {}: {}", path, problem);
        return noWaves;
    }
    return doc.get<StageWaves>();
}

// Runs before main, so the asset path, file reading and logging used here must not depend on
// anything main sets up.
const GameManagerTables::StageWaves GameManagerTables::DataInstace = ReadDataInstace(DataInstacePath());

// Level 1 reads entry 0, 250, and level 22 reads entry 21, 191726. Keep 120 numbers: a shorter
// list still compiles and leaves zeros at the end.
const std::array<int, 120> GameManagerTables::ExpMaxlevelPlayer = {
    250,      560,      1200,     2460,     3960,     5300,     7200,     10760,    13960,    14800,    17280,
    20600,    24160,    28560,    36600,    49280,    60600,    75560,    86160,    109400,   113250,   191726,
    247128,   313307,   316089,   373902,   442817,   505366,   571054,   588103,   676026,   686065,   726996,
    744031,   858929,   862856,   886095,   908219,   956026,   976970,   1097456,  1125637,  1203562,  1326969,
    1427981,  1436724,  1596215,  1676549,  1800000,  1900000,  2000000,  2000000,  2100000,  2100000,  2200000,
    2200000,  2300000,  2300000,  2400000,  2400000,  2500000,  2500000,  2500000,  2600000,  2600000,  2700000,
    2700000,  2800000,  2800000,  2900000,  2900000,  3000000,  3000000,  3100000,  3100000,  3200000,  3300000,
    3400000,  3500000,  3600000,  3600000,  3700000,  3800000,  3900000,  4000000,  4100000,  4200000,  4300000,
    4400000,  4500000,  4600000,  4700000,  4800000,  4900000,  5000000,  5000000,  5000000,  5000000,  5000000,
    5000000,  10000000, 10000000, 10000000, 10000000, 10000000, 10000000, 10000000, 10000000, 10000000, 10000000,
    15000000, 15000000, 15000000, 15000000, 15000000, 15000000, 15000000, 15000000, 15000000, 15000000,
};

// Weapon 0 evolves four times (levels 1 to 20), the others five.
const std::vector<std::vector<std::string>> GameManagerTables::nameSpriteWeapon = {
    Tiers("icon-puch", 5), Tiers("con-", 6),   Tiers("kiem-", 6), Tiers("song-kiem-", 6),
    Tiers("xoay-", 6),     Tiers("dao-", 6),   Tiers("SaS_", 6),  Tiers("Bua", 6),
    Tiers("Scythe-", 6),   Tiers("Blade_", 6), Tiers("Whip_", 6), Tiers("Mace", 6),
};
