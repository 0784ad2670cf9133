/*
 * Ties scene names to the functions that build them, in one constant table that both functions
 * here read. RegisterScenes first registers shared sprites and menu templates, then hands each
 * pair to the SceneManager. IsSceneName answers from the same table, so the two agree on which
 * names exist.
 */
#include "content/scenes/Scenes.h"
#include "content/sceneries/CoopLobbyScenery.h"
#include "content/sceneries/DefenseWindowScenery.h"
#include "content/scenes/ArenaScene.h"
#include "content/scenes/CoopMatchScene.h"
#include "content/scenes/DefenseScene.h"

#include "content/GameBoot.h"
#include "content/sceneries/SelectMapScenery.h"
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/ShellScenes.h"
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <iterator>

namespace content {

namespace {

struct SceneEntry {
    const char* name;
    // A plain function pointer, so a lambda in the table must capture nothing; the loading scenes
    // fix BuildLoading's argument this way.
    void (*build)();
};

// Every scene of the game's flow by its scene name.
constexpr SceneEntry kScenes[] = {
    {kFirstScene, BuildSplash},
    {"LoadingFirst", BuildLoadingFirst},
    {"Menu", BuildMenu},
    {"LoadingShop", [] { BuildLoading(0); }},
    {"LoadingGamePlay", [] { BuildLoading(1); }},
    {"LoadingGameDefense", [] { BuildLoading(2); }},
    {"Shop", BuildShop},
    {"GamePlay", BuildGamePlayScene},
    {"GameDefense", BuildGameDefenseScene},
    {"GamePlayArena", BuildArenaScene},
    {"GameDefenseMultiplayer", BuildGameDefenseMultiplayer},
};

} // namespace

void RegisterScenes() {
    RegisterShellSprites();
    // The menu's templates, and the tutorial hand that the play scene also makes.
    RegisterSelectMapSprites();
    RegisterSelectMapTemplates();
    RegisterDefenseWindowTemplate();
    for (const SceneEntry& scene : kScenes)
        engine::SceneManager::RegisterScene(scene.name, scene.build);
}

bool IsSceneName(const std::string& name) {
    // Compares characters, not addresses, and case counts: "shop" is not a scene.
    return std::any_of(std::begin(kScenes), std::end(kScenes), [&](const SceneEntry& s) { return name == s.name; });
}

} // namespace content
