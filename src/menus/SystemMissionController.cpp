/*
 * Pops the mission board in, switches between its two pages, keeps the red dots current and closes
 * the window. The dots follow MissionTable on every Update, so nothing has to notify this window
 * when a reward is claimed. Tabs and pages are paired by their place in the two arrays, and the
 * IndexController on the pressed tab names that place.
 */
#include "menus/SystemMissionController.h"

#include "menus/MenuWindow.h"
#include "menus/MissionTable.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "shell/IndexController.h"

namespace {} // namespace

void SystemMissionController::Start() {
    if (board) engine::DialogPop::PopIn(&board->transform(), MenuWindow::kBoard);
}

void SystemMissionController::Update() { ShowPointRed(); }

void SystemMissionController::ShowPointRed() {
    const MissionTable& table = MissionTable::Get();
    if (pointRed) pointRed->SetActive(table.AnyClaimable());
    if (pointRed1) pointRed1->SetActive(table.AnyClaimableDaily());
}

void SystemMissionController::OnclickBtnAll(engine::GameObject& item) {
    ButtonSound();
    const auto* index = item.GetComponent<IndexController>();
    // An index outside the array would match no tab in the loop below and hide both pages, so it
    // is refused before anything changes.
    if (!index || index->index < 0 || index->index >= static_cast<int>(btnAll.size())) {
        engine::Log::Error("Mission: tab {} has no index of a page", item.name());
        return;
    }
    for (int i = 0; i < static_cast<int>(btnAll.size()); ++i) {
        const bool chosen = i == index->index;
        if (const Object& tab = btnAll[static_cast<size_t>(i)]) {
            if (auto* face = tab->GetComponent<engine::Sprite>()) face->SetSprite(chosen ? "Btn_2" : "Btn_1");
            if (auto* box = tab->GetComponent<engine::UiHitBox>()) box->SetEnabled(!chosen);
        }
        if (const Object& page = systemShopAll[static_cast<size_t>(i)]) page->SetActive(chosen);
    }
}

void SystemMissionController::OnclickClose() {
    ButtonSound();
    MenuWindow::Close(board, btnclose, *gameObject());
}
