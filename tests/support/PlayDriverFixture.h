#pragma once
// The real "GamePlay" scene with its play-scene driver, whether or not the scene builds one itself.
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/PlayStage.h"
#include "hero/PlayerController.h"
#include "support/DriverFixture.h"

namespace play_testing {

using testing_support::Living;

class PlayDriverFixture : public testing_support::DriverFixture {
  public:
    explicit PlayDriverFixture(const std::function<void()>& loadout = {}, uint32_t seed = 3)
        : DriverFixture("GamePlay", loadout, seed, [] {
              engine::SceneManager::RegisterScene("GamePlay", [] {
                  content::BuildGamePlayScene();
                  if (engine::FindObjectOfType<UIGamePlayController>()) return;
                  if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                      content::BuildPlayStage(*hero->GetComponent<PlayerController>());
              });
          }) {}
};

} // namespace play_testing
