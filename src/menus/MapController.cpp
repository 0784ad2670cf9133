/*
 * Compares the campaign's stage counter with the ten stages of one planet and shows the button as
 * locked, open or cleared. The constructor builds the sprite names for all 16 planets up front, so
 * Start only indexes them by idMap, which has to be 0 to 15. Start reads the counter once; a tap
 * hands the same idMap to the stage window.
 */
#include "menus/MapController.h"

#include "menus/SelectMapController.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

#include <cstddef>

namespace {

// Planets 10 to 15 reuse the pictures of planets 3, 4, 6, 2, 8 and 9.
constexpr std::array<int, 16> kPicture{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 4, 5, 7, 3, 9, 10};

} // namespace

MapController::MapController() {
    for (std::size_t p = 0; p < kPicture.size(); ++p) {
        const std::string n = "planet" + std::to_string(kPicture[p]);
        nameSpriteLock[p] = n + "_lock";
        nameSpriteSelect[p] = n + "_select";
    }
}

void MapController::Start() {
    const int k = GameManager::key_stage;
    // Planet 2 starts at 20: a counter of 19 is locked, 20 shows 0/10, 25 shows 5/10, and 30 or
    // more stays at 10/10 with the boss object on.
    const int first = idMap * 10;
    const std::size_t p = static_cast<std::size_t>(idMap);
    auto* box = GetComponent<engine::UiHitBox>();
    auto* face = GetComponent<engine::Sprite>();
    if (k < first) {
        if (box) box->SetEnabled(false);
        if (face) face->SetSprite(nameSpriteLock[p]);
        if (Planet) Planet->SetActive(false);
        if (stBoss) stBoss->SetActive(false);
        return;
    }
    if (box) box->SetEnabled(true);
    if (face) face->SetSprite(nameSpriteSelect[p]);
    if (Planet) Planet->SetActive(true);
    const bool cleared = k >= first + 10;
    if (textMeshStage) textMeshStage->SetText(cleared ? "10/10" : std::to_string(k - first) + "/10");
    if (stBoss) stBoss->SetActive(cleared);
}

void MapController::OnclickMap() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    if (selectMap) selectMap->ShowWindowStage(idMap);
}
