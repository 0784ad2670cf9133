// Switching the interface language from the map: the dialog, its confirmation, the save and the reload of the
// map through its loading screen, and the choice coming back after a restart.
#include "support/DeviceLanguage.h"
#include "support/Scenario.h"

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Localization.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/TextMesh.h"
#include "shell/DialogConfirmLanguage.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::Scenario;

bool In(const std::string& scene) { return engine::SceneManager::ActiveSceneName() == scene; }

// Press and release each get a step of their own, so the game sees the key go down in one frame
// and up in a later one, and the same key can be pressed again at once.
void PressKey(Scenario& world, engine::KeyCode key) {
    engine::Input::PressKey(key);
    world.Step();
    engine::Input::ReleaseKey(key);
    world.Step();
}

// Hidden objects too: the dialogs wait inactive until shown.
engine::GameObject* Named(const std::string& name) {
    // Checks alive() because the list can still hold destroyed objects, and a dialog of the same
    // name from before a reload must not be taken for the current one.
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == name) return go.get();
    return nullptr;
}

// An object that does not exist counts as not shown. One that is active itself but has a hidden
// parent does too.
bool Shown(const std::string& name) {
    engine::GameObject* go = Named(name);
    return go && go->activeInHierarchy();
}

// Call it only while the map scene is loaded: the title object is used without a check.
std::string ShopTitle() { return engine::GameObject::Find("Title")->GetComponent<engine::TextMesh>()->text(); }

// The name is used for the dialog, the running game and the saved value alike, so it has to match
// the game's spelling exactly.
struct LanguageKey {
    const char* language;
    engine::KeyCode key;
    const char* shopTitle;
};

// English first: confirming the language already in use still saves and reloads.
constexpr LanguageKey kLanguages[] = {
    {"English", engine::KeyCode::Alpha1, "Shop"},        {"Spanish", engine::KeyCode::Alpha2, "Tienda"},
    {"Portuguese", engine::KeyCode::Alpha3, "Loja"},     {"Chinese", engine::KeyCode::Alpha4, "商店"},
    {"Indonesian", engine::KeyCode::Alpha5, "Toko"},     {"Thai", engine::KeyCode::Alpha6, "ร้านค้า"},
    {"Vietnamese", engine::KeyCode::Alpha7, "Cửa hàng"}, {"Korean", engine::KeyCode::Alpha8, "상점"},
    {"Japanese", engine::KeyCode::Alpha9, "ショップ"},   {"Russian", engine::KeyCode::Alpha0, "Магазин"},
};

TEST(FlowLanguage, EachOfTheTenLanguagesIsAppliedSavedAndTheMapReloaded) {
    // Fixes the device language, so the test starts in English whatever machine it runs on.
    testing_support::DeviceLanguage device("en_US.UTF-8");
    Scenario world;
    ASSERT_TRUE(world.Boot("Shop"));
    world.Step();
    ASSERT_EQ(ShopTitle(), "Shop");
    // Emptied for each language, so every round must load exactly LoadingShop and then Shop; a
    // skipped loading screen or a double reload would show.
    std::vector<std::string> loads;
    engine::SceneManager::AddSceneLoaded([&](const std::string& name) { loads.push_back(name); });
    for (const LanguageKey& l : kLanguages) {
        SCOPED_TRACE(l.language);
        loads.clear();
        PressKey(world, engine::KeyCode::L);
        ASSERT_TRUE(Shown("LanguageDialog"));
        PressKey(world, l.key);
        EXPECT_FALSE(Shown("LanguageDialog"));
        ASSERT_TRUE(Shown("DialogConfirmLanguage"));
        // The choice is only held in the confirmation dialog at this point; nothing is applied
        // until Y.
        EXPECT_EQ(Named("DialogConfirmLanguage")->GetComponent<DialogConfirmLanguage>()->lang, l.language);
        PressKey(world, engine::KeyCode::Y);
        // All three are checked before the map has reloaded: the language is applied and stored by
        // the confirmation itself, so it does not depend on the reload finishing.
        EXPECT_EQ(engine::Localization::CurrentLanguage(), l.language);
        EXPECT_EQ(GameManager::_languageSave, l.language);
        EXPECT_EQ(engine::PlayerPrefs::GetString("languageSave"), l.language);
        ASSERT_TRUE(world.StepUntil([] { return In("Shop"); }, 400));
        world.Step();
        EXPECT_EQ(loads, (std::vector<std::string>{"LoadingShop", "Shop"}));
        EXPECT_EQ(ShopTitle(), l.shopTitle);
    }
}

TEST(FlowLanguage, CancelAndCloseChangeNothingAndSaveNothing) {
    testing_support::DeviceLanguage device("en_US.UTF-8");
    Scenario world;
    ASSERT_TRUE(world.Boot("Shop"));
    world.Step();
    PressKey(world, engine::KeyCode::L);
    PressKey(world, engine::KeyCode::Alpha6); // Thai
    ASSERT_TRUE(Shown("DialogConfirmLanguage"));
    PressKey(world, engine::KeyCode::N);
    // Cancelling closes the whole exchange and does not lead back to the list of languages.
    EXPECT_FALSE(Shown("DialogConfirmLanguage"));
    EXPECT_FALSE(Shown("LanguageDialog"));

    PressKey(world, engine::KeyCode::L);
    ASSERT_TRUE(Shown("LanguageDialog"));
    PressKey(world, engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("LanguageDialog"));
    // Leaves time for a reload that was wrongly started to show up before the checks.
    world.Step(200);

    EXPECT_TRUE(In("Shop"));
    EXPECT_EQ(GameManager::_languageSave, "");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
    // The key must be absent, not just empty, so that the next start still follows the device.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("languageSave"));
    EXPECT_EQ(ShopTitle(), "Shop");
}

// Both runs share one data folder but have different device languages, and neither is the chosen
// Vietnamese, so that result can only come from the save.
TEST(FlowLanguage, TheChosenLanguageComesBackAfterARestartWhateverTheDevice) {
    testing_support::TempDir data;
    Scenario::Config config;
    config.dataDir = data.str();
    {
        testing_support::DeviceLanguage device("en_US.UTF-8");
        Scenario world(config);
        ASSERT_TRUE(world.Boot("Shop"));
        world.Step();
        PressKey(world, engine::KeyCode::L);
        PressKey(world, engine::KeyCode::Alpha7); // Vietnamese
        PressKey(world, engine::KeyCode::Y);
        // Quits right after the confirmation without waiting for the map to reload, so the choice
        // has to be stored by then.
        world.Quit();
    }
    testing_support::DeviceLanguage device("ko_KR.UTF-8");
    Scenario world(config);
    // Without a scene name the game starts from its beginning and has to reach the menu by itself,
    // as after a real restart.
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.StepUntil([] { return In("Menu"); }, 400));
    world.Step();
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(engine::GameObject::Find("BtnPlay Caption")->GetComponent<engine::TextMesh>()->text(), "Chơi");
}

TEST(FlowLanguage, WithNoChoiceTheInterfaceFollowsTheDevice) {
    testing_support::DeviceLanguage device("ja_JP.UTF-8");
    Scenario world;
    ASSERT_TRUE(world.Boot("Shop"));
    world.Step();
    EXPECT_EQ(ShopTitle(), "ショップ");
    // The device's language is used but not recorded as a choice; otherwise a later change on the
    // device would have no effect.
    EXPECT_EQ(GameManager::_languageSave, "");
}

// A stored language the game does not have (an old or edited save) gives English, not the device's language
// and not an unknown one.
TEST(FlowLanguage, AnUnknownStoredLanguageFallsBackToEnglish) {
    // Vietnamese is a language the game does have, so falling back to the device would give a
    // different title and be noticed.
    testing_support::DeviceLanguage device("vi_VN.UTF-8");
    testing_support::TempDir data;
    {
        Scenario::Config config;
        config.dataDir = data.str();
        Scenario seed(config);
        ASSERT_TRUE(seed.Boot("Shop"));
        // Written directly to the store, since the dialog offers only languages from its list.
        // Save() puts it on disk for the second game to read.
        engine::PlayerPrefs::SetString("languageSave", "Klingon");
        engine::PlayerPrefs::Save();
    }
    Scenario::Config config;
    config.dataDir = data.str();
    Scenario world(config);
    ASSERT_TRUE(world.Boot("Shop"));
    world.Step();
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
    EXPECT_EQ(ShopTitle(), "Shop");
}

} // namespace
