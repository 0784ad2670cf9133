/*
 * Checks how the language is chosen from the system's locale variables or by name, and how terms
 * are then looked up in it. The fixture saves and clears the variables before each test and
 * restores them afterwards, so the locale cases start from a known environment. A refused name
 * still changes the language, to English, and an unknown term comes back as its own key with a log
 * line. The fixture does not reset the chosen language, so a test that depends on one has to
 * select it first.
 */
#include "platform/services/Localization.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace {

// Listed by precedence, highest first. The saved_ array and the values array in the locale test
// use the same indexes, so all three must keep this order.
const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Clears the locale variables for one test and puts them back afterwards.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // The value is copied into a string before unsetenv, since the pointer from getenv may
            // not stay valid once the environment changes.
            if (const char* value = std::getenv(kLocaleVariables[i])) saved_[i] = value;
            unsetenv(kLocaleVariables[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i])
                setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
    }

  private:
    // An empty optional means the variable was not set, which is different from being set to an
    // empty string; TearDown restores each state as it was.
    std::optional<std::string> saved_[3];
};

// A null pointer leaves the variable unset, while "" sets it to an empty value. The Korean case
// needs that difference: its empty LC_ALL is passed over and LC_MESSAGES decides before LANG.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
};

} // namespace

// Region, encoding and modifier don't affect the result: ja_JP@euro gives Japanese and a bare id
// gives Indonesian, as does in_ID. Locales without a language here, such as fr_FR and C, give
// English.
TEST_F(LocalizationTest, SystemLanguageComesFromTheFirstLocaleVariableSet) {
    // clang-format off
    const LocaleCase cases[] = {
        {nullptr,        nullptr,       "vi_VN.UTF-8", "Vietnamese"},
        {nullptr,        nullptr,       "en_US.UTF-8", "English"},
        {nullptr,        nullptr,       "pt_BR",       "Portuguese"},
        {nullptr,        nullptr,       "zh_CN.GB2312","Chinese"},
        {nullptr,        nullptr,       "in_ID",       "Indonesian"},
        {nullptr,        nullptr,       "id",          "Indonesian"},
        {nullptr,        nullptr,       "ja_JP@euro",  "Japanese"},
        {nullptr,        nullptr,       "fr_FR.UTF-8", "English"},
        {nullptr,        nullptr,       "C",           "English"},
        {nullptr,        nullptr,       nullptr,       "English"},
        {"ru_RU.UTF-8",  "ko_KR",       "th_TH",       "Russian"},
        {"",             "ko_KR",       "th_TH",       "Korean"},
        {nullptr,        nullptr,       "th_TH",       "Thai"},
        {nullptr,        "es_ES",       "vi_VN",       "Spanish"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-")
                                        << " " << (c.lang ? c.lang : "-"));
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            // Unsetting matters as much as setting, because a variable left from the previous case
            // could decide this one.
            if (values[i])
                setenv(kLocaleVariables[i], values[i], 1);
            else
                unsetenv(kLocaleVariables[i]);
        }
        EXPECT_EQ(engine::Localization::SystemLanguage(), c.language);
    }
}

// An unknown name (a stored language from elsewhere, a typo) never reaches the interface: English does.
TEST_F(LocalizationTest, AnUnknownLanguageFallsBackToEnglish) {
    ASSERT_TRUE(engine::Localization::SetLanguage("Thai"));
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Thai");
    for (const char* unknown : {"Klingon", "", "french", "english"}) {
        SCOPED_TRACE(unknown);
        // Selecting Russian on each pass makes sure that the English found below comes from the
        // refused call and not from the pass before. Names are case-sensitive, so "english" is
        // refused too.
        ASSERT_TRUE(engine::Localization::SetLanguage("Russian"));
        EXPECT_FALSE(engine::Localization::SetLanguage(unknown));
        EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
    }
}

TEST_F(LocalizationTest, TermsReadInTheCurrentLanguageAndFallBackToEnglishPerTerm) {
    const std::pair<const char*, const char*> play[] = {
        {"English", "Play"},    {"Spanish", "Jugar"},  {"Portuguese", "Jogar"}, {"Chinese", "开始"},
        {"Indonesian", "Main"}, {"Thai", "เล่น"},       {"Vietnamese", "Chơi"},  {"Korean", "플레이"},
        {"Japanese", "プレイ"}, {"Russian", "Играть"},
    };
    // Ties this list to the known languages, so a language added without its own line here fails
    // the test.
    ASSERT_EQ(std::size(play), engine::Localization::LanguageNames().size());
    for (const auto& [language, text] : play) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        EXPECT_EQ(engine::Localization::Term("menu_play"), text);
        // Each language's own name is an English term only.
        EXPECT_EQ(engine::Localization::Term("lang_Thai"), "ไทย");
    }
}

TEST_F(LocalizationTest, AnUnknownTermReadsAsItsKeyAndIsLogged) {
    engine::Log::StartCapture();
    EXPECT_EQ(engine::Localization::Term("no_such_term"), "no_such_term");
    EXPECT_TRUE(engine::Log::CapturedContains("no term \"no_such_term\""));
    engine::Log::StopCapture();
}
