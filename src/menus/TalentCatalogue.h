#pragma once
// The three talent trees as the talent window shows and sells them, read once from
// assets/tables/Talents.json: per node its name, its lit icon (the locked one adds "_2"), its coin price by
// current level (the row's length is the node's number of levels), the node it follows, the player level it
// asks and its skill points per level. The values a node adds come from the talent tables of Data.
#include <array>
#include <string>
#include <vector>

struct TalentNode {
    std::string name;
    std::string icon;
    std::vector<int> prices; // coins to go from level L to L + 1, by L
    int condition = 0;       // the node of the same tree it follows
    int numberlevel = 1;     // player level asked
    int pointUpg = 1;        // skill points per level

    int maxTalent() const { return static_cast<int>(prices.size()); }
    std::string lockedIcon() const { return icon + "_2"; }
};

class TalentCatalogue {
  public:
    static constexpr int kTrees = 3; // 0 weapon, 1 gun, 2 support
    static constexpr std::array<int, kTrees> kNodes{8, 8, 11};
    static constexpr int kMaxLevels = 5;
    // Weapon node 3 opens after either of these, whatever its own condition says.
    static constexpr int kEitherTree = 0, kEitherNode = 3, kEitherA = 5, kEitherB = 6;

    using Trees = std::array<std::vector<TalentNode>, kTrees>;

    // The catalogue of the game's assets.
    static const Trees& All();
    static const TalentNode* Node(int tree, int node);
    // Reads and checks a catalogue file. A missing or malformed file is logged and yields trees without
    // nodes, so the window shows nothing to sell rather than wrong prices.
    static Trees Read(const std::string& path);

    // The learnt levels of a tree in the game state.
    static std::vector<int>& Levels(int tree);
    static int Level(int tree, int node);
    // The talent table's value of a node at a level (0 at level 0).
    static float Value(int tree, int node, int level);
    // Whether the node's prerequisite holds (the root has none).
    static bool PrerequisiteMet(int tree, int node);
    // Depth of a node below its tree's root, along its prerequisites (the deeper of the two for weapon node 3).
    static int Depth(const std::vector<TalentNode>& nodes, int tree, int node);
};
