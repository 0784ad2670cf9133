// The talent catalogue file: the shipped one reads whole, and a damaged one is logged and offers no talents.
#include "menus/TalentCatalogue.h"
#include "platform/core/AssetsDir.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace {

// Reads the file anew on each call, so one case's damage never reaches the next. Parsing throws if
// the shipped file is not valid JSON.
nlohmann::json Shipped() {
    std::ifstream in(engine::AssetsDir() + "/tables/Talents.json");
    return nlohmann::json::parse(in);
}

// True only if every tree is empty. A catalogue that kept the trees before the damaged one would
// not pass.
bool Empty(const TalentCatalogue::Trees& trees) {
    for (const auto& tree : trees)
        if (!tree.empty()) return false;
    return true;
}

// Each tree must have the number of nodes its entry in kNodes gives.
TEST(TalentCatalogueFile, TheShippedCatalogueReadsWhole) {
    const TalentCatalogue::Trees trees = TalentCatalogue::Read(engine::AssetsDir() + "/tables/Talents.json");
    for (int t = 0; t < TalentCatalogue::kTrees; ++t)
        EXPECT_EQ(static_cast<int>(trees[static_cast<size_t>(t)].size()),
                  TalentCatalogue::kNodes[static_cast<size_t>(t)]);
}

// Each case damages one thing in a copy of the shipped catalogue. One damaged node costs the whole
// catalogue, not just its own tree.
TEST(TalentCatalogueFile, ADamagedCatalogueIsLoggedAndOffersNoTalents) {
    using Edit = std::function<void(nlohmann::json&)>;
    // The edit changes the parsed document in place; logged is a part of the message that must
    // name the reason.
    struct Case {
        const char* name;
        Edit edit;
        const char* logged;
    };
    // The return type is written out because a plain lambda would return a copy, and the edits
    // would then be lost.
    const auto weapon = [](nlohmann::json& d) -> nlohmann::json& { return d["trees"][0]["nodes"]; };
    // The limits come in pairs: no price and six prices are both refused, and so are a negative
    // price and one given as text. With eight nodes numbered 0 to 7, a condition of 8 points just
    // outside the tree. The two loops are made at different nodes, since a node can hang on a loop
    // it is not the start of.
    const Case cases[] = {
        {"two trees", [](nlohmann::json& d) { d["trees"].erase(2); }, "expected 3 trees"},
        {"trees swapped", [](nlohmann::json& d) { std::swap(d["trees"][0], d["trees"][1]); },
         "must be the weapon tree"},
        {"a node short", [&](nlohmann::json& d) { weapon(d).erase(7); }, "must have 8 nodes"},
        {"no prices", [&](nlohmann::json& d) { weapon(d)[1]["prices"] = nlohmann::json::array(); }, "prices must hold"},
        {"six levels", [&](nlohmann::json& d) { weapon(d)[1]["prices"] = {1, 2, 3, 4, 5, 6}; }, "prices must hold"},
        {"a negative price", [&](nlohmann::json& d) { weapon(d)[1]["prices"][0] = -5; }, "not a positive coin"},
        {"a price in text", [&](nlohmann::json& d) { weapon(d)[1]["prices"][0] = "5"; }, "not a positive coin"},
        {"a condition outside the tree", [&](nlohmann::json& d) { weapon(d)[2]["condition"] = 8; }, "condition"},
        {"a loop", [&](nlohmann::json& d) { weapon(d)[1]["condition"] = 5; }, "does not lead back to the root"},
        {"node 3 in a loop through node 6", [&](nlohmann::json& d) { weapon(d)[6]["condition"] = 3; },
         "does not lead back to the root"},
        {"no name", [&](nlohmann::json& d) { weapon(d)[0].erase("name"); }, "no name"},
        {"level 0 asked", [&](nlohmann::json& d) { weapon(d)[0]["numberlevel"] = 0; }, "numberlevel"},
        {"no points", [&](nlohmann::json& d) { weapon(d)[0]["pointUpg"] = 0; }, "pointUpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        nlohmann::json doc = Shipped();
        c.edit(doc);
        const std::string path = dir.str() + "/Talents.json";
        // The stream is a temporary, so it is closed and the text is on disk before the catalogue
        // is read on the next lines.
        std::ofstream(path) << doc.dump();
        engine::Log::StartCapture();
        EXPECT_TRUE(Empty(TalentCatalogue::Read(path)));
        // The message is tested along with the empty result, because a catalogue refused for some
        // other reason would be just as empty.
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
        engine::Log::StopCapture();
    }
    testing_support::TempDir dir;
    // Here the text itself is wrong: nothing at all, JSON that breaks off, and valid JSON that is
    // a list instead of an object. Opening the file again for each text cuts the former one off.
    for (const char* text : {"", "{ \"trees\": [", "[1, 2, 3]"}) {
        std::ofstream(dir.str() + "/Talents.json") << text;
        EXPECT_TRUE(Empty(TalentCatalogue::Read(dir.str() + "/Talents.json"))) << text;
    }
    // A file that does not exist must end the same way, without an exception.
    EXPECT_TRUE(Empty(TalentCatalogue::Read(dir.str() + "/none.json")));
}

} // namespace
