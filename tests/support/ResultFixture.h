#pragma once
// For the end of a run without the play scene: a stand-in driver with the flags and fields the end reads, and a
// bare world with the sound service, the advert and rating services over scripted stand-ins, the result dialogs'
// templates, the driver's centre anchor, and the two loading scenes the dialogs' buttons open (as empty scenes).
#include "support/ShellFixture.h"

#include "content/templates/ResultDialogTemplates.h"
#include "platform/audio/AudioService.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/services/ScriptedDialogs.h"
#include "platform/ui/TextMesh.h"
#include "play/RunEnd.h"
#include "shell/App.h"
#include "shell/AudioController.h"

#include <memory>
#include <string>
#include <vector>

namespace play_testing {

// Ends its run through RunEnd as the play-scene driver does.
class RunEndDriver : public engine::Behaviour {
  public:
    bool checkWin = false;
    bool checkLose = false;
    int crrStage = 0;
    int countKill = 0;
    int countKillArena = 0;
    int coinPVP = 0;
    int gemPVP = 0;
    engine::Transform* pointMid = nullptr;
    engine::GameObject* systemJoytick = nullptr;

    bool Win() {
        return RunEnd::Win(*this, checkWin, checkLose, [this] { return Facts(); });
    }
    bool Lose() {
        return RunEnd::Lose(*this, checkWin, checkLose, [this] { return Facts(); });
    }

  private:
    RunEnd::Run Facts() const {
        return {crrStage, countKill, countKillArena, coinPVP, gemPVP, pointMid, systemJoytick};
    }
};

class ResultFixture : public shell_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ads = std::make_shared<engine::ScriptedAdProvider>();
        ads->SetReady(true);
        engine::AdProvider::Use(ads);
        dialogs = std::make_shared<engine::ScriptedDialogs>();
        engine::NativeDialogs::Use(dialogs);
        MakeSoundService();
        App::Instance()->Init();
        content::RegisterResultDialogTemplates();
        for (const char* scene : {"LoadingGamePlay", "LoadingShop"})
            engine::SceneManager::RegisterScene(scene, [] {});
        pointMid = engine::GameObject::Create("pointMid");
        pointMid->transform().SetPosition({3.f, 1.f, 0.f});
    }

    // A dialog made as the driver makes it: under the centre anchor at local zero.
    template <class Dialog> Dialog* Open(const char* path) {
        engine::GameObject* go =
            engine::Instantiate(path, pointMid->transform().position(), 0.f, &pointMid->transform());
        EXPECT_NE(go, nullptr) << path;
        go->transform().SetLocalPosition({});
        return go->GetComponent<Dialog>();
    }

    static std::string Text(const engine::WeakRef<engine::TextMesh>& text) { return text ? text->text() : "<none>"; }
    static bool Shown(const engine::WeakRef<engine::GameObject>& item) { return item && item->activeInHierarchy(); }

    static std::vector<std::string> PlayedEffects() {
        std::vector<std::string> clips;
        for (const auto& sound : engine::AudioService::Current().Recorded())
            if (sound.kind == engine::AudioClipKind::Effect) clips.push_back(sound.clip);
        return clips;
    }

    std::shared_ptr<engine::ScriptedAdProvider> ads;
    std::shared_ptr<engine::ScriptedDialogs> dialogs;
    engine::GameObject* pointMid = nullptr;

  private:
    static void MakeSoundService() {
        engine::World& world = engine::World::Current();
        world.BeginConstruction();
        engine::GameObject* go = engine::GameObject::Create("AudioController");
        auto* audio = go->AddComponent<AudioController>();
        for (const auto& effect : AudioController::Effects())
            audio->*effect.clip = engine::AudioClip::Effect(effect.clipField);
        world.EndConstruction();
    }
};

} // namespace play_testing
