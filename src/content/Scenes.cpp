/*
 * Ties the scene names to the functions that build them, so that a scene can be loaded by name
 * alone. The loading scenes share one builder and differ by its number, and the modes on a
 * placeholder share another and differ by its text.
 */
#include "content/Scenes.h"

#include "content/GameBoot.h"
#include "content/GamePlayScene.h"
#include "content/ShellScenery.h"
#include "content/ShellScenes.h"
#include "platform/core/SceneManager.h"

namespace content {

void RegisterScenes() {
    RegisterShellSprites();
    using engine::SceneManager;
    // Boot falls back on this same constant, so the default start scene and its registration
    // cannot drift apart.
    SceneManager::RegisterScene(kFirstScene, BuildSplash);
    SceneManager::RegisterScene("LoadingFirst", BuildLoadingFirst);
    SceneManager::RegisterScene("Menu", BuildMenu);
    SceneManager::RegisterScene("LoadingShop", [] { BuildLoading(0); });
    SceneManager::RegisterScene("LoadingGamePlay", [] { BuildLoading(1); });
    SceneManager::RegisterScene("LoadingGameDefense", [] { BuildLoading(2); });
    SceneManager::RegisterScene("Shop", BuildShop);
    SceneManager::RegisterScene("GamePlay", BuildGamePlayScene);
    SceneManager::RegisterScene("GameDefense", [] { BuildPlaceholderPlay("scene_defense"); });
    SceneManager::RegisterScene("GamePlayArena", [] { BuildPlaceholderPlay("scene_arena"); });
    SceneManager::RegisterScene("GameDefenseMultiplayer", [] { BuildPlaceholderPlay("scene_coop"); });
}

} // namespace content
