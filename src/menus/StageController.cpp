/*
 * Sets up one stage button from the game state and starts its stage on a tap. Start compares the
 * button's index with key_stage to set the lock, the tap area and the reward marks, and may add
 * the tutorial hand. idStage and idMap must therefore be set before Start runs. A tap stores the
 * index in GameManager::stage before it loads the next scene.
 */
#include "menus/StageController.h"

#include "hero/TutorialPointer.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

#include <cstddef>
#include <string>

namespace {

// The window the tutorial opens (planet 1's).
constexpr int kTutorialPlanet = 0;
constexpr int kLastStage = 9;

} // namespace

void StageController::Start() {
    using G = GameManager;
    if (textMeshStage) textMeshStage->SetText(std::to_string(idStage + 1));
    const int i = index();
    // With idMap 1 and idStage 3 the index is 13, and the button opens once key_stage reaches 13.
    const bool locked = G::key_stage < i;
    if (LockStage) LockStage->SetActive(locked);
    if (auto* face = GetComponent<engine::Sprite>()) face->SetSprite(locked ? "stage_lock" : "stage_pick");
    if (auto* box = GetComponent<engine::UiHitBox>()) box->SetEnabled(!locked);
    // Read before the lock is considered, so bonusStage needs an entry for locked stages too.
    const bool due = G::bonusStage[static_cast<std::size_t>(i)] == 0;
    if (Reward) Reward->SetActive(!locked && due);
    if (Won) Won->SetActive(!locked && !due);
    if (G::Tutorial != 0 && G::Tutorial != 4) return;
    // A player who has meanwhile cleared planet 1 still finds the hand: on its last stage.
    const bool beyond = idMap == kTutorialPlanet && idStage == kLastStage && G::key_stage > i;
    if (i == G::key_stage || beyond) tutorial1();
}

void StageController::OnclickMyself() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    GameManager::stage = index();
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

void StageController::tutorial1() {
    engine::GameObject* hand = engine::Instantiate("Tutorial");
    if (!hand) return;
    tu = hand;
    hand->transform().SetParent(transform(), false);
    hand->transform().SetLocalPosition({0.f, 0.f, -2.f});
    hand->transform().SetLocalScale({1.f, 1.f, 1.f});
    if (auto* pointer = hand->GetComponent<TutorialPointer>()) pointer->_target = gameObject();
}
