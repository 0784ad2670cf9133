// The layers point down only: platform <- state <- shell <- combat <- hero <- enemies <- play <- menus, defense
// and arena (side by side) <- content <- headless <- app. A game file may include its own folder and the layers
// below it; a platform module only itself and the platform modules its library links in CMakeLists.txt, and
// never a game header. The build checks includes against the libraries each folder links; this scan checks
// them against the order of the layout, so a link added upwards in CMakeLists.txt is caught too.
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An include may go to a lower rank or stay in its own folder; equal ranks mean neither may
// include the other. The keys serve both as folder names and as names of the game libraries. A new
// folder needs an entry, or Fault reports includes to and from it.
const std::map<std::string, int> kRank = {{"platform", 0}, {"state", 1},    {"shell", 2}, {"combat", 3},  {"hero", 4},
                                          {"enemies", 5},  {"play", 6},     {"menus", 7}, {"defense", 7}, {"arena", 7},
                                          {"content", 8},  {"headless", 9}, {"app", 10}};

struct Include {
    std::string file; // from the checkout's root: src/enemies/EnemyController.cpp, app/main.cpp
    int line;
    std::string header; // as written: "play/CoinDrop.h"
};

// platform_core -> {platform_core}, platform_ui -> {platform_ui, platform_core, platform_tween, ...}: what
// each library of CMakeLists.txt links, directly or through the libraries it links.
using LinkGraph = std::map<std::string, std::set<std::string>>;

// A file that cannot be opened gives an empty string, not an error, so callers must notice when
// nothing was found.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

LinkGraph LinksOf(const std::string& cmake) {
    LinkGraph direct;
    // Group 1 is the library, \S+ passes over its folder, and group 2 is the dependencies up to
    // the closing bracket, line breaks included. "korvath_library(platform_tween
    // src/platform/tween platform_core tweeny)" gives platform_tween with platform_core and
    // tweeny.
    static const std::regex call(R"(korvath_library\(\s*([A-Za-z_]+)\s+\S+([^)]*)\))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), call), end; it != end; ++it) {
        std::istringstream deps((*it)[2].str());
        std::set<std::string>& links = direct[(*it)[1].str()];
        for (std::string dep; deps >> dep;)
            links.insert(dep);
    }
    // Second pass: follows the direct links from each library until nothing new turns up. It needs
    // the finished map, since a library may be declared after one that links it.
    LinkGraph reach;
    for (const auto& [lib, links] : direct) {
        std::set<std::string>& seen = reach[lib];
        // Starting from the library itself puts it in its own set, so code that walks a set has to
        // allow for that.
        std::vector<std::string> todo{lib};
        while (!todo.empty()) {
            const std::string next = todo.back();
            todo.pop_back();
            // A library already seen is not followed again. This also ends the walk if the links
            // form a circle.
            if (!seen.insert(next).second) continue;
            // An outside library such as tweeny has no entry of its own: it stays in the set but
            // leads no further.
            if (const auto found = direct.find(next); found != direct.end())
                todo.insert(todo.end(), found->second.begin(), found->second.end());
        }
    }
    return reach;
}

// "src/platform/ui/Button.h" -> {"platform", "ui"}; "src/enemies/X.h" -> {"enemies", ""}; "app/main.cpp" ->
// {"app", ""}. For a header as written the leading "src/" is absent.
std::pair<std::string, std::string> FolderOf(const std::string& path) {
    std::string rest = path.starts_with("src/") ? path.substr(4) : path;
    const auto slash = rest.find('/');
    // A path without a folder has no layer. Fault returns before asking for the folder of such a
    // header.
    if (slash == std::string::npos) return {"", ""};
    const std::string layer = rest.substr(0, slash);
    if (layer != "platform") return {layer, ""};
    const auto next = rest.find('/', slash + 1);
    // In "platform/ui/Button.h" the slashes are at 8 and 11, so the module is the 2 characters
    // from 9, "ui". A file directly in platform has an empty module.
    return {layer, next == std::string::npos ? "" : rest.substr(slash + 1, next - slash - 1)};
}

// The layers below RANK, lowest first.
std::string Below(int rank) {
    // Goes rank by rank because the map is sorted by name. Layers of equal rank come out
    // alphabetically: arena, defense, menus.
    std::string names;
    for (int r = 0; r < rank; ++r)
        for (const auto& [layer, layerRank] : kRank)
            if (layerRank == r) names += (names.empty() ? "" : ", ") + layer;
    return names;
}

// Empty when the include keeps to the layers; otherwise why it does not.
std::string Fault(const Include& inc, const LinkGraph& links) {
    const auto [from, fromModule] = FolderOf(inc.file);
    const std::string where = inc.file + ":" + std::to_string(inc.line) + ": includes \"" + inc.header + "\", ";
    // Has to come before the rank lookup: "Local.h" has no folder, so it would be reported as
    // outside the layout.
    if (inc.header.find('/') == std::string::npos) return {}; // beside the file itself
    const auto [to, toModule] = FolderOf(inc.header);
    const auto fromRank = kRank.find(from), toRank = kRank.find(to);
    if (toRank == kRank.end()) return where + "which is no folder of the layout";
    if (fromRank == kRank.end()) return where + "from a folder that is no layer of the layout";
    // Platform modules all share rank 0, so ranks cannot order them. The link graph decides
    // instead.
    if (from == "platform") {
        if (to != "platform") return where + "but the platform never includes a game header";
        if (fromModule == toModule) return {};
        const std::string lib = "platform_" + fromModule, needed = "platform_" + toModule;
        // A module whose library is not in the graph counts as linking nothing, so its include of
        // another module is reported and not let through.
        const auto reach = links.find(lib);
        if (reach == links.end() || !reach->second.contains(needed))
            return where + "but " + lib + " does not link " + needed + " (CMakeLists.txt)";
        return {};
    }
    // Must come before the comparison of ranks, or a folder's include of its own header would be
    // reported as side by side.
    if (to == from) return {};
    if (toRank->second == fromRank->second) return where + "but " + from + " and " + to + " sit side by side";
    // For example enemies (5) including play (6): the message also lists what enemies may include.
    if (toRank->second > fromRank->second)
        return where + "but " + from + " sits below " + to + " (" + from + " may include " + Below(fromRank->second) +
               ")";
    return {};
}

std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
    // Only quoted includes count; system headers in angle brackets do not match. The pattern
    // itself contains a bracket followed by a quote, which would end a plain raw string, hence the
    // re delimiter.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    // Throws when the folder does not exist, so a wrong root fails the test and does not pass as
    // an empty scan.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::istringstream lines(Read(entry.path()));
        std::string line;
        std::smatch m;
        // Lines count from 1, as editors do, so that a reported place can be opened directly.
        for (int n = 1; std::getline(lines, line); ++n)
            if (std::regex_search(line, m, include))
                out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1]});
    }
    return out;
}

TEST(LayerIncludes, NoIncludeUnderSrcOrAppPointsUpOrSideways) {
    const fs::path root = testing_support::SourceDir();
    const LinkGraph links = LinksOf(Read(root / "CMakeLists.txt"));
    // An unreadable CMakeLists.txt gives an empty graph. Without this stop, each include between
    // two platform modules would be reported as a missing link.
    ASSERT_TRUE(links.contains("platform_ui")) << "no platform library found in CMakeLists.txt";
    // Faults are gathered and reported together, so one run shows them all.
    std::string report;
    // Guards against passing on nothing: with no include scanned the report would be empty too.
    int scanned = 0;
    for (const char* folder : {"src", "app"})
        for (const Include& inc : IncludesUnder(root, folder)) {
            ++scanned;
            if (const std::string fault = Fault(inc, links); !fault.empty()) report += fault + "\n";
        }
    EXPECT_GT(scanned, 0) << "no include found: is " << root << " the checkout?";
    EXPECT_TRUE(report.empty()) << "includes against the layers:\n" << report;
}

TEST(LayerIncludes, TheGameLibrariesLinkOnlyTheLayersBelowThem) {
    const LinkGraph links = LinksOf(Read(fs::path(testing_support::SourceDir()) / "CMakeLists.txt"));
    std::string report;
    for (const auto& [lib, reach] : links) {
        // Game libraries carry the name of their layer, so "enemies" is found with rank 5, while
        // "platform_ui" is not a key and is skipped.
        const auto rank = kRank.find(lib);
        if (rank == kRank.end()) continue; // a platform module or an outside library
        // The set holds indirect links as well, so a link upwards through a library in between is
        // found too.
        for (const std::string& dep : reach) {
            // Every platform_ library counts as the one layer platform, rank 0. Outside libraries
            // have no rank and pass.
            const auto depRank = kRank.find(dep.starts_with("platform") ? "platform" : dep);
            // The library is in its own set and would fail the >= test, so it is left out. Equal
            // rank is a fault as well: menus may not link defense.
            if (dep != lib && depRank != kRank.end() && depRank->second >= rank->second)
                report += lib + " links " + dep + "\n";
        }
    }
    EXPECT_TRUE(report.empty()) << "libraries that link a layer beside or above them:\n" << report;
}

TEST(LayerIncludes, TheRuleTellsEveryWayAnIncludeCanGoWrong) {
    // A small graph of its own, so the rule is tested apart from the real CMakeLists.txt.
    // platform_render links platform_input only through platform_ui, which the allowed render row
    // relies on, and platform_ui's list runs over two lines to exercise the pattern.
    const LinkGraph links = LinksOf("korvath_library(platform_core src/platform/core spdlog::spdlog)\n"
                                    "korvath_library(platform_input src/platform/input platform_core)\n"
                                    "korvath_library(platform_tween src/platform/tween platform_core tweeny)\n"
                                    "korvath_library(platform_ui src/platform/ui platform_core platform_tween\n"
                                    "                platform_input)\n"
                                    "korvath_library(platform_render src/platform/render platform_ui)\n");
    struct Case {
        const char* file;
        const char* header;
        const char* fault; // empty: allowed
    };
    // Faults come first, then allowed includes. The fault text is a part of the message, enough to
    // tell which branch of Fault answered.
    const Case cases[] = {
        {"src/enemies/EnemyControllerDeath.cpp", "play/CoinDrop.h", "but enemies sits below play"},
        {"src/state/Data.cpp", "shell/App.h", "but state sits below shell (state may include platform)"},
        {"src/menus/Shop.cpp", "defense/Castle.h", "but menus and defense sit side by side"},
        {"src/platform/ui/Button.h", "state/GameManager.h", "but the platform never includes a game header"},
        {"src/platform/core/World.cpp", "platform/ui/Button.h", "but platform_core does not link platform_ui"},
        {"src/platform/ui/Toggle.h", "platform/render/Canvas.h", "but platform_ui does not link platform_render"},
        {"src/hero/X.cpp", "game/Thing.h", "which is no folder of the layout"},
        {"src/play/X.cpp", "enemies/EnemyKind.h", ""},
        {"src/content/X.cpp", "arena/Y.h", ""},
        {"src/enemies/X.cpp", "enemies/Y.h", ""},
        {"src/state/X.cpp", "platform/core/Log.h", ""},
        {"app/main.cpp", "content/GameBoot.h", ""},
        {"src/platform/render/X.cpp", "platform/input/Input.h", ""},
        {"src/platform/ui/X.cpp", "platform/ui/Y.h", ""},
        {"src/shell/X.cpp", "Local.h", ""},
    };
    for (const Case& c : cases) {
        // The 3 is just some line number. It appears only in the start of the message, which the
        // rows do not check.
        const std::string fault = Fault({c.file, 3, c.header}, links);
        // Tests the first character, so an empty text means allowed; then the whole result must be
        // empty, not merely lack some words.
        if (*c.fault)
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.file << " -> " << c.header << ": " << fault;
        else
            EXPECT_EQ(fault, "") << c.file << " -> " << c.header;
    }
}

} // namespace
