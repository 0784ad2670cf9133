// Term files: the shipped tables of the ten languages, and bad files logged without losing the rest.
#include "platform/services/TermTable.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// The file name is the language's name as LanguageNames spells it, so Thai needs
// assets/lang/Thai.json.
std::string LangFile(const std::string& language) {
    return testing_support::SourceDir() + "/assets/lang/" + language + ".json";
}

TEST(TermTable, EveryShippedLanguageHasAWellFormedFileWhoseTermsEnglishKnows) {
    // Parsed with exceptions on, so a malformed English file fails the test at once, before other
    // languages are compared with it.
    const auto english = nlohmann::json::parse(std::ifstream(LangFile("English")));
    for (const std::string& language : engine::Localization::LanguageNames()) {
        SCOPED_TRACE(language);
        std::ifstream in(LangFile(language));
        // The false turns exceptions off: a malformed file gives a discarded value, is_object() is
        // false, and the assertion fails with the language in its trace.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object());
        for (const auto& [key, text] : json.items()) {
            EXPECT_TRUE(text.is_string()) << key;
            // Checked in one direction only. A language may lack a term, because lookup falls back
            // to English, but a term missing from English would have no such fallback.
            EXPECT_TRUE(english.contains(key)) << key << " is not an English term";
        }
        EXPECT_TRUE(english.contains("lang_" + language));
    }
}

TEST(TermTable, AMalformedFileIsLoggedAndEmpty) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/Thai.json";
    // The text breaks off after one complete entry, and even that entry must not be kept.
    std::ofstream(path) << "{ \"menu_play\": \"เล่น\", ";
    engine::Log::StartCapture();
    const auto table = engine::TermTable::LoadFile(path);
    EXPECT_EQ(table.size(), 0u);
    EXPECT_TRUE(engine::Log::CapturedContains("is not a JSON object of terms"));
    engine::Log::StopCapture();
}

TEST(TermTable, AnEntryThatIsNotATextIsLeftOutAndTheRestKept) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/Korean.json";
    std::ofstream(path) << R"({"menu_play": "플레이", "btn_back": 7})";
    engine::Log::StartCapture();
    const auto table = engine::TermTable::LoadFile(path);
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(table.Find("menu_play"), nullptr);
    EXPECT_EQ(*table.Find("menu_play"), "플레이");
    EXPECT_EQ(table.Find("btn_back"), nullptr);
    EXPECT_TRUE(engine::Log::CapturedContains("term \"btn_back\""));
    engine::Log::StopCapture();
}

} // namespace
