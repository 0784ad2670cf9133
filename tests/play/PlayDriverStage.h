#pragma once
// The real "GamePlay" scene with its play-scene driver, whether or not the scene builds one itself.
#include "content/GamePlayScene.h"
#include "content/PlayStage.h"
#include "hero/PlayerController.h"
#include "support/DriverStage.h"

namespace play_testing {

using testing_support::Living;

class PlayDriverStage : public testing_support::DriverStage {
  public:
    explicit PlayDriverStage(const std::function<void()>& loadout = {}, uint32_t seed = 3)
        : DriverStage("GamePlay", loadout, seed, [] {
              engine::SceneManager::RegisterScene("GamePlay", [] {
                  content::BuildGamePlayScene();
                  if (engine::FindObjectOfType<UIGamePlayController>()) return;
                  if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                      content::BuildPlayStage(*hero->GetComponent<PlayerController>());
              });
          }) {}
};

} // namespace play_testing
