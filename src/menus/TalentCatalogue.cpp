/*
 * Loads the three talent trees from JSON, checks them and answers questions about nodes, levels
 * and prerequisites. Read hands the parsed document to Problem, which checks each node's fields
 * before converting them and each tree's shape once its nodes are complete; the first problem
 * found is logged and leaves the whole catalogue empty. All keeps the result for the rest of the
 * run. Learnt levels stay in GameManager and talent values in Data, and are looked up here by tree
 * and node.
 */
#include "menus/TalentCatalogue.h"

#include "platform/core/AssetsDir.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A tree's position is its id, so the file must list the trees in this order.
constexpr std::array<const char*, TalentCatalogue::kTrees> kTreeNames{"weapon", "gun", "support"};

// Compared as long long, so that a number too big for an int still meets the callers' upper limits
// before it is narrowed.
bool PositiveInt(const nlohmann::json& v) { return v.is_number_integer() && v.get<long long>() >= 1; }

// Empty when the node is well formed; otherwise what is wrong with it.
std::string NodeProblem(const nlohmann::json& n, int count) {
    if (!n.is_object()) return "not an object";
    for (const char* text : {"name", "icon"})
        if (!n.contains(text) || !n[text].is_string() || n[text].get<std::string>().empty())
            return fmt::format("no {}", text);
    // The number of prices is also the number of levels, so an empty row would make a node that
    // has no level to buy.
    if (!n.contains("prices") || !n["prices"].is_array() || n["prices"].size() < 1 ||
        n["prices"].size() > TalentCatalogue::kMaxLevels)
        return fmt::format("prices must hold 1 to {} levels", TalentCatalogue::kMaxLevels);
    for (const auto& price : n["prices"])
        if (!PositiveInt(price) || price.get<long long>() > 1'000'000'000)
            return "a price is not a positive coin count";
    // The condition later indexes the node vector directly, so its range is settled here. The root
    // needs a valid one in the file too, although the walks to the root stop before reading it.
    if (!n.contains("condition") || !n["condition"].is_number_integer() || n["condition"].get<long long>() < 0 ||
        n["condition"].get<long long>() >= count)
        return "condition is not a node of the tree";
    if (!n.contains("numberlevel") || !PositiveInt(n["numberlevel"]) ||
        n["numberlevel"].get<long long>() > GameManager::kMaxLevelPlayer)
        return fmt::format("numberlevel must be 1 to {}", GameManager::kMaxLevelPlayer);
    if (!n.contains("pointUpg") || !PositiveInt(n["pointUpg"]) || n["pointUpg"].get<long long>() > 1000)
        return "pointUpg must be 1 to 1000";
    return {};
}

// Whether the prerequisites of a node lead back to the root within BUDGET steps (both ways of weapon node 3).
bool LeadsToRoot(const std::vector<TalentNode>& nodes, int tree, int at, size_t budget) {
    // The budget is what ends a loop: if nodes 2 and 4 follow each other, the walk never reaches 0
    // and runs out of steps. The node count is enough for a good tree, as a path without a loop in
    // 8 nodes takes at most 7 steps.
    if (at == 0) return true;
    if (budget == 0) return false;
    // One of the two is enough to open the node, yet both must reach the root, because Depth
    // follows both and would not end on a loop.
    if (tree == TalentCatalogue::kEitherTree && at == TalentCatalogue::kEitherNode)
        return LeadsToRoot(nodes, tree, TalentCatalogue::kEitherA, budget - 1) &&
               LeadsToRoot(nodes, tree, TalentCatalogue::kEitherB, budget - 1);
    return LeadsToRoot(nodes, tree, nodes[static_cast<size_t>(at)].condition, budget - 1);
}

// Empty when every node leads back to the root without a loop.
std::string ShapeProblem(const std::vector<TalentNode>& nodes, int tree) {
    for (int start = 1; start < static_cast<int>(nodes.size()); ++start)
        if (!LeadsToRoot(nodes, tree, start, nodes.size()))
            return fmt::format("node {} does not lead back to the root", start);
    return {};
}

std::string Problem(const nlohmann::json& doc, TalentCatalogue::Trees& out) {
    if (!doc.is_object() || !doc.contains("trees") || !doc["trees"].is_array() ||
        doc["trees"].size() != TalentCatalogue::kTrees)
        return fmt::format("expected {} trees", TalentCatalogue::kTrees);
    for (int t = 0; t < TalentCatalogue::kTrees; ++t) {
        const auto& tree = doc["trees"][static_cast<size_t>(t)];
        const int count = TalentCatalogue::kNodes[static_cast<size_t>(t)];
        if (!tree.is_object() || tree.value("tree", "") != kTreeNames[static_cast<size_t>(t)])
            return fmt::format("tree {} must be the {} tree", t, kTreeNames[static_cast<size_t>(t)]);
        if (!tree.contains("nodes") || !tree["nodes"].is_array() || tree["nodes"].size() != static_cast<size_t>(count))
            return fmt::format("the {} tree must have {} nodes", kTreeNames[static_cast<size_t>(t)], count);
        std::vector<TalentNode> nodes;
        for (int i = 0; i < count; ++i) {
            const auto& n = tree["nodes"][static_cast<size_t>(i)];
            // This has to pass before the conversions below, which count on every field being
            // there with the right type.
            if (const std::string problem = NodeProblem(n, count); !problem.empty())
                return fmt::format("{} node {}: {}", kTreeNames[static_cast<size_t>(t)], i, problem);
            nodes.push_back({n["name"].get<std::string>(), n["icon"].get<std::string>(),
                             n["prices"].get<std::vector<int>>(), n["condition"].get<int>(),
                             n["numberlevel"].get<int>(), n["pointUpg"].get<int>()});
        }
        if (const std::string problem = ShapeProblem(nodes, t); !problem.empty())
            return fmt::format("the {} tree: {}", kTreeNames[static_cast<size_t>(t)], problem);
        // Trees are handed over one by one, so a failure in a later tree leaves the output partly
        // filled; Read then returns an empty set in its place.
        out[static_cast<size_t>(t)] = std::move(nodes);
    }
    return {};
}

} // namespace

TalentCatalogue::Trees TalentCatalogue::Read(const std::string& path) {
    const engine::DataFile file = engine::DataFile::Read(path);
    if (file.status != engine::DataFile::Status::Read) {
        engine::Log::Error("Talent catalogue {} cannot be opened ({}); no talents are offered", path, file.error);
        return {};
    }
    // The last argument turns parse exceptions off, and bad text gives a discarded value instead.
    const auto doc = nlohmann::json::parse(file.text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Log::Error("Talent catalogue {} is not JSON; no talents are offered", path);
        return {};
    }
    Trees trees;
    if (const std::string problem = Problem(doc, trees); !problem.empty()) {
        engine::Log::Error("Talent catalogue {}: {}; no talents are offered", path, problem);
        return {};
    }
    return trees;
}

const TalentCatalogue::Trees& TalentCatalogue::All() {
    // Read on first use and kept. A failed read is kept as well, so a corrected file is seen only
    // after a restart.
    static const Trees trees = Read(engine::AssetsDir() + "/tables/Talents.json");
    return trees;
}

// Gives null for a tree or node out of range. After a failed read that is the answer for every
// node, so callers must test it.
const TalentNode* TalentCatalogue::Node(int tree, int node) {
    if (tree < 0 || tree >= kTrees) return nullptr;
    const auto& nodes = All()[static_cast<size_t>(tree)];
    if (node < 0 || node >= static_cast<int>(nodes.size())) return nullptr;
    return &nodes[static_cast<size_t>(node)];
}

// Returns the game state's own vector, so writing through it changes the learnt levels. An id
// other than 0 or 1 gets the support tree.
std::vector<int>& TalentCatalogue::Levels(int tree) {
    switch (tree) {
    case 0:
        return GameManager::levelTalentWp;
    case 1:
        return GameManager::levelTalentGun;
    default:
        return GameManager::levelTalentDef;
    }
}

int TalentCatalogue::Level(int tree, int node) { return LevelAt(Levels(tree), node); }

float TalentCatalogue::Value(int tree, int node, int level) {
    switch (tree) {
    case 0:
        return Data::TalentWp.At(node, level);
    case 1:
        return Data::TalentGun.At(node, level);
    default:
        return Data::TalentDef.At(node, level);
    }
}

bool TalentCatalogue::PrerequisiteMet(int tree, int node) {
    if (node == 0) return true;
    // A single level in node 5 or node 6 is enough.
    if (tree == kEitherTree && node == kEitherNode) return Level(tree, kEitherA) >= 1 || Level(tree, kEitherB) >= 1;
    const TalentNode* n = Node(tree, node);
    return n && Level(tree, n->condition) >= 1;
}

// Counts the steps up to the root: a node that follows the root has depth 1, and depths 2 and 3
// for nodes 5 and 6 give weapon node 3 a depth of 4. The nodes must have passed the loop check, or
// the recursion may not end. An index out of range gives 0, like the root.
int TalentCatalogue::Depth(const std::vector<TalentNode>& nodes, int tree, int node) {
    if (node <= 0 || node >= static_cast<int>(nodes.size())) return 0;
    if (tree == kEitherTree && node == kEitherNode)
        return 1 + std::max(Depth(nodes, tree, kEitherA), Depth(nodes, tree, kEitherB));
    return 1 + Depth(nodes, tree, nodes[static_cast<size_t>(node)].condition);
}
