#pragma once
// The menu scene "Shop" booted headless on a fixed day with a stand-in for the maker's web server, a way to set the
// game state before the menu starts, and presses of named buttons through the game's own presser (a finger on the
// button).
#include "headless/ButtonPresser.h"
#include "menus/SelectMapController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/DeviceTime.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/ArenaStub.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace menus_test {

// The arena's server word forgotten: closed, no version.
inline void ForgetArena() {
    SelectMapController::versionName = "0";
    SelectMapController::isOpenArena = false;
}

inline bool In(const std::string& scene) { return engine::SceneManager::ActiveSceneName() == scene; }

class MenuFixture {
  public:
    static constexpr engine::CalendarDate kToday{2027, 3, 1};

    // STATE runs after the save has loaded and before the menu's first frame.
    explicit MenuFixture(const std::function<void()>& state = {}, const std::string& answer = "1.0:1", int status = 200)
        : dialogs_(std::make_shared<engine::ScriptedDialogs>()) {
        stub.Answer(answer, status);
        stub.Use();
        engine::NativeDialogs::Use(dialogs_);
        booted = world.Boot("Shop");
        // A fixed day whose calendar reward is taken: the map stands free unless STATE says otherwise.
        engine::DeviceTime::SetDeviceDate(kToday);
        GameManager::saveDayReward = kToday.dayOfYear();
        if (state) state();
        world.Step();
    }

    // Steps until the configuration request has been answered and read (the answer comes in real time).
    void Answered() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Root() && !Root()->arenaAnswered() && std::chrono::steady_clock::now() < until) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Root() && Root()->arenaAnswered()) << "the arena configuration was never answered";
    }

    // Presses the named button as a finger would; false when none could be tapped in time.
    bool Press(const std::string& name) {
        headless::ButtonPresser& presser = headless::ButtonPresser::Current();
        presser.Press(name);
        world.StepUntil([&] { return presser.idle() || presser.failed(); }, 60 * 12);
        world.Step();
        return !presser.failed();
    }

    bool Tappable(const std::string& name) const { return headless::ButtonPresser::Reachable(name) != nullptr; }

    const std::vector<engine::ScriptedDialogs::Alert>& alerts() const { return dialogs_->alerts(); }

    static SelectMapController* Root() { return engine::FindObjectOfType<SelectMapController>(); }
    static std::string TextOf(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* text = go ? go->GetComponent<engine::TextMesh>() : nullptr;
        return text ? text->text() : "<none>";
    }

    // The stub outlives the world, whose web client would otherwise keep the stub waiting on its connection.
    testing_support::ArenaStub stub;
    testing_support::Scenario world;
    bool booted = false;

  private:
    std::shared_ptr<engine::ScriptedDialogs> dialogs_;
};

// Every button the menus show reads: a caption that is not the name of a sprite.
inline void ExpectCaptions() {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
        if (!b->gameObject()->activeInHierarchy()) continue;
        const std::string name = b->gameObject()->name();
        if (name == "Ring area") continue; // the hand's own tap area, under the hand's caption
        SCOPED_TRACE(name);
        const auto* caption = b->gameObject()->GetComponentInChildren<engine::TextMesh>();
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->text().empty());
        const auto* face = b->GetComponent<engine::Sprite>();
        if (!face) continue;
        const auto* sprites = engine::SpriteCollection::Find(face->collection());
        EXPECT_FALSE(sprites && sprites->Contains(caption->text())) << caption->text();
    }
}

} // namespace menus_test
