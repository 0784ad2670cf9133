/*
 * Opens the planet window in Start: the board pops in, the title is set, and the stage buttons are
 * built as its children. idWindow has to be set before that, because the title and every button's
 * idMap are taken from it. Closing plays the pop-out and destroys the window from its callback.
 */
#include "menus/WindowStageController.h"

#include "menus/MenuKeys.h"
#include "menus/StageController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/DialogPop.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr engine::PopStyle kBoard{0.5f, engine::Ease::OutBack, engine::Ease::InBack, false, 0.1f};

} // namespace

// Both arrays have 16 entries, so the copy fills nameMap exactly.
WindowStageController::WindowStageController() { std::copy(kPlanetNames.begin(), kPlanetNames.end(), nameMap.begin()); }

void WindowStageController::Start() {
    if (board) engine::DialogPop::PopIn(&board->transform(), kBoard);
    SetTextTitle();
    InstanceStage();
}

void WindowStageController::SetTextTitle() {
    // An index outside the names leaves the template's title.
    if (textMeshtitle && idWindow >= 0 && idWindow < static_cast<int>(nameMap.size()))
        textMeshtitle->SetText(nameMap[static_cast<std::size_t>(idWindow)]);
}

void WindowStageController::InstanceStage() {
    if (!board) return;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* button = engine::Instantiate("SelectMap/Stage");
        if (!button) return;
        button->SetName("Stage" + std::to_string(i));
        if (auto* stage = button->GetComponent<StageController>()) {
            stage->idStage = i;
            stage->idMap = idWindow;
        }
        button->transform().SetParent(&board->transform(), false);
        // Two rows of five, centred on the board: i = 7 is column 2 of the lower row, at x = 0 and
        // y = -0.7.
        button->transform().SetLocalPosition({-2.2f + 1.1f * static_cast<float>(i % 5), i < 5 ? 0.7f : -0.7f, 0.f});
        button->transform().SetLocalScale({1.f, 1.f, 1.f});
        // Keys 1 to 9 and 0 pick the ten stages.
        const int digit = (i + 1) % 10;
        // The tenth button, i = 9, gets digit 0. The cast relies on the digit key codes being
        // equal to the characters '0' to '9'.
        button->AddComponent<MenuKey>(
            std::initializer_list<engine::KeyCode>{static_cast<engine::KeyCode>('0' + digit)});
    }
}

void WindowStageController::OnclickClose() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    // Disabled before the animation, so a second click cannot start another pop-out.
    if (btnclose) btnclose->SetEnabled(false);
    if (board)
        engine::DialogPop::PopOut(
            &board->transform(), kBoard, [this] { Delete(); }, gameObject());
}

void WindowStageController::Delete() { engine::Destroy(gameObject()); }
