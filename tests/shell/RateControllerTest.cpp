// The rating prompt's answers and the store link.
#include "support/ShellFixture.h"

#include "platform/services/Links.h"
#include "platform/services/ScriptedDialogs.h"
#include "shell/App.h"
#include "shell/RateController.h"

#include <optional>

namespace {

// Drives the rating prompt with scripted answers and reads the outcome from GameManager::rate and
// the list of opened links. The fixture installs settings and dialogs before App::Init, so
// App::Rate works against them. The later tests swap in a whole new settings object to see which
// store id is used.
class RateControllerTest : public shell_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::ServiceSettings settings;
        settings.supportEmail = "help@studio.example";
        engine::ServiceSettings::Use(settings);
        dialogs = std::make_shared<engine::ScriptedDialogs>();
        engine::NativeDialogs::Use(dialogs);
        App::Instance()->Init();
    }
    std::shared_ptr<engine::ScriptedDialogs> dialogs;
};

struct AnswerCase {
    engine::RatingAnswer answer;
    std::optional<std::string> link;
    int rate;
};

TEST_F(RateControllerTest, EachAnswerOfThePromptOnTheDesktop) {
    const AnswerCase cases[] = {
        // The desktop has no store to review in, but the player did choose to rate.
        {engine::RatingAnswer::Rate, std::nullopt, 1},
        {engine::RatingAnswer::Feedback, "mailto:help@studio.example", 0},
        {engine::RatingAnswer::Decline, std::nullopt, 0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // A new ScriptedDialogs for each row restarts the request count, so the check for 1 holds
        // for every answer.
        SetUp();
        dialogs->ScriptRatingAnswer(c.answer);
        App::Rate->ShowPrompt();
        EXPECT_EQ(dialogs->ratingRequests(), 1);
        EXPECT_EQ(GameManager::rate, c.rate);
        if (c.link) {
            // Stops before the index below if no link was opened.
            ASSERT_EQ(engine::Links::Opened().size(), 1u);
            EXPECT_EQ(engine::Links::Opened()[0], *c.link);
        } else {
            EXPECT_TRUE(engine::Links::Opened().empty());
        }
        TearDown();
    }
}

TEST_F(RateControllerTest, TheStorePageCarriesTheStoreIdOrElseTheAppsOwn) {
    App::Rate->OpenStore();
    engine::ServiceSettings settings;
    settings.androidStoreId = "com.studio.korvath";
    engine::ServiceSettings::Use(settings);
    // The first call had no store id and fell back to com.korvath.game. The same controller now
    // gives the new id, so the id is looked up at the call.
    App::Rate->OpenStore();
    EXPECT_EQ(engine::Links::Opened(), (std::vector<std::string>{"market://details?id=com.korvath.game",
                                                                 "market://details?id=com.studio.korvath"}));
    EXPECT_EQ(GameManager::rate, 0);
}

TEST_F(RateControllerTest, TheIosIdComesFromTheSettingsWhenMadeByCode) {
    // Drops the controller made under the fixture's settings, so Instance() below builds one after
    // iosAppId is set.
    engine::World::Reset();
    engine::ServiceSettings settings;
    settings.iosAppId = "123456";
    engine::ServiceSettings::Use(settings);
    EXPECT_EQ(RateController::Instance()->IosAppId, "123456");
}

} // namespace
