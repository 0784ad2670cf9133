// Seeded mutations of every shipped skeleton and of the English terms: the readers never throw, and what they
// accept is sound (a skeleton that validates; terms that are the file's texts).
#include "platform/anim/SkeletonJson.h"
#include "platform/core/AssetsDir.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/services/TermTable.h"
#include "support/Mutate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Walks subfolders too. The standard leaves the iteration order open, so seed 71 repeats the same
// picks only where the files are listed in the same order.
std::vector<std::string> ShippedSkeletons() {
    std::vector<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(engine::AssetsDir() + "/skeletons"))
        if (entry.path().extension() == ".json") texts.push_back(engine::DataFile::Read(entry.path()).text);
    return texts;
}

TEST(AssetFuzz, MutatedSkeletonsAreRefusedOrSound) {
    const std::vector<std::string> shipped = ShippedSkeletons();
    // Guards the modulo in the loop, as a remainder by an empty list's size of 0 is undefined.
    ASSERT_FALSE(shipped.empty());
    std::mt19937 random(71);
    engine::Log::StartCapture();
    for (int n = 0; n < 4000; ++n) {
        const std::string& original = shipped[random() % shipped.size()];
        // Odd rounds change raw bytes, so the text may no longer be JSON at all. Even rounds
        // change the parsed document and write it out again, which gets past the syntax check to
        // the rules on content.
        const std::string text = n % 2 ? testing_support::MutateBytes(original, random)
                                       : testing_support::MutateJson(nlohmann::json::parse(original), random).dump();
        std::string error;
        std::optional<engine::SkeletonData> data;
        ASSERT_NO_THROW(data = engine::SkeletonJson::Parse(text, "fuzz", error)) << text;
        if (data) {
            // Validate returns something that tests true when it finds a fault, so a false result
            // is the sound one.
            ASSERT_FALSE(data->Validate()) << text;
        } else {
            ASSERT_FALSE(error.empty()) << text;
        }
    }
    engine::Log::StopCapture();
}

TEST(AssetFuzz, MutatedTermsKeepExactlyTheirTexts) {
    const std::string original = engine::DataFile::Read(engine::AssetsDir() + "/lang/English.json").text;
    ASSERT_FALSE(original.empty());
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/English.json";
    std::mt19937 random(72);
    engine::Log::StartCapture();
    for (int n = 0; n < 2000; ++n) {
        const std::string text = n % 2 ? testing_support::MutateBytes(original, random)
                                       : testing_support::MutateJson(nlohmann::json::parse(original), random).dump();
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before LoadFile opens it. Binary mode keeps the mutated bytes as they are.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        engine::TermTable table;
        ASSERT_NO_THROW(table = engine::TermTable::LoadFile(path));
        // With exceptions off, broken text gives a discarded value that is no object. The count
        // then stays 0 and the table must be empty.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        std::size_t texts = 0;
        if (doc.is_object()) {
            for (const auto& [key, value] : doc.items()) {
                if (!value.is_string()) continue;
                ++texts;
                const std::string* found = table.Find(key);
                ASSERT_TRUE(found && *found == value.get<std::string>()) << key;
            }
        }
        // The loop proves that no text is missing or altered; equal sizes prove that the table
        // holds nothing more.
        ASSERT_EQ(table.size(), texts);
        engine::Log::StartCapture();
    }
    engine::Log::StopCapture();
}

} // namespace
