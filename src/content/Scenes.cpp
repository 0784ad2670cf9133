#include "content/Scenes.h"

#include "content/GameBoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    engine::SceneManager::RegisterScene(kFirstScene, [] { engine::GameObject::Create("Splash"); });
}

} // namespace content
