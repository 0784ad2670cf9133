#include "content/Scenes.h"

#include "content/GameBoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "state/SaveGameController.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kFirstScene, [] {
        // The persistent services of the early scene; they keep themselves across scene loads.
        engine::GameObject* save = engine::GameObject::Create("SaveGameController");
        save->AddComponent<SaveGameController>();
        save->DontDestroyOnLoad();
        engine::GameObject::Create("Splash");
    });
}

} // namespace content
