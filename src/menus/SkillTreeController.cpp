/*
 * Switches the talent window's two tabs, redraws the talent trees, chooses the zodiac sign and
 * resets the talents for gems. A reset takes two steps: OnClickReset checks the gems and opens a
 * confirmation that holds a pointer back here, and ComfirmReset checks again, takes the gems,
 * clears the levels and redraws. Levels, gems, points and the chosen sign live in GameManager, so
 * nodes are told to redraw after a change instead of being handed new values.
 */
#include "menus/SkillTreeController.h"

#include "menus/ResetTalentComfirm.h"
#include "menus/TalentCatalogue.h"
#include "menus/TalentController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "shell/ButtonSounds.h"
#include "shell/IndexController.h"
#include "state/GameManager.h"

#include <algorithm>

void SkillTreeController::Start() {
    // An id of -1 stands for no sign chosen, and the marker then stays as the scene has it.
    if (GameManager::idZodiac != -1) SetSelectedZodiac(GameManager::idZodiac);
}

void SkillTreeController::OnclickBtnAll(engine::GameObject& item) {
    ButtonSound();
    if (const auto* index = item.GetComponent<IndexController>()) SetBtnAll(index->index);
}

void SkillTreeController::SetBtnAll(int id) {
    for (int tab = 0; tab < 2; ++tab) {
        const bool chosen = tab == id;
        if (const Object& button = btnAll[static_cast<size_t>(tab)]) {
            if (auto* face = button->GetComponent<engine::Sprite>()) face->SetSprite(chosen ? "Btn_2" : "Btn_1");
            if (auto* box = button->GetComponent<engine::UiHitBox>()) box->SetEnabled(!chosen);
        }
        if (const Object& panel = systemTalentAll[static_cast<size_t>(tab)]) panel->SetActive(chosen);
    }
}

void SkillTreeController::SetTree(int id) {
    // The order here is the tree id, so it must match the numbering of TalentCatalogue.
    const std::vector<Object>* trees[] = {&talentWp, &talentGun, &talentDef};
    if (id < 0 || id >= TalentCatalogue::kTrees) return;
    for (const Object& node : *trees[id])
        if (auto* talent = node ? node->GetComponent<TalentController>() : nullptr) talent->SetAllTalent();
}

void SkillTreeController::SetAlltalentWp() { SetTree(0); }
void SkillTreeController::SetAlltalentGun() { SetTree(1); }
void SkillTreeController::SetAlltalentDef() { SetTree(2); }

void SkillTreeController::OnClickReset() {
    ButtonSound();
    if (GameManager::totalGem < kResetGems) {
        ErrorSound();
        return;
    }
    // One confirmation at a time: two would each take the gems after this one check.
    if (resetDialog_) return;
    engine::GameObject* dialog = engine::Instantiate(_comfirmResetObject);
    if (!dialog) return;
    dialog->transform().SetParent(transform(), false);
    // Centred on the screen, wherever the window has slid to.
    const engine::Vector3 at = transform()->localPosition();
    // The dialog is a child of this window, so the window's own offset is taken back: with the
    // window at x = 2 the dialog gets a local x of -2.
    dialog->transform().SetLocalPosition({-at.x, -at.y, 0.f});
    if (auto* confirm = dialog->GetComponent<ResetTalentComfirm>()) confirm->skillTreeController = this;
    resetDialog_ = dialog;
}

void SkillTreeController::ComfirmReset() {
    using G = GameManager;
    // Checked again because the gems may have changed while the confirmation was open.
    if (G::totalGem < kResetGems) {
        engine::Log::Info("Talent reset refused: {} gems, {} asked", G::totalGem, kResetGems);
        ErrorSound();
        return;
    }
    G::totalGem -= kResetGems;
    // Levels are set to 0 in place, so each vector keeps its length. This must come before the
    // redraw, since the nodes read their levels from these vectors.
    for (std::vector<int>* levels : {&G::levelTalentGun, &G::levelTalentWp, &G::levelTalentDef})
        std::fill(levels->begin(), levels->end(), 0);
    SetAlltalentGun();
    SetAlltalentWp();
    SetAlltalentDef();
    // One point for each player level after the first: level 12 gives 11. The plain count holds
    // only because no talent level is left to have used points.
    G::totalPoint = G::levelPlayer - 1;
}

void SkillTreeController::SetSelectedZodiac(int idZ) {
    if (idZ < 0 || static_cast<size_t>(idZ) >= posZodiac.size() ||
        static_cast<size_t>(idZ) >= GameManager::levelZodiac.size() ||
        GameManager::levelZodiac[static_cast<size_t>(idZ)] < 1)
        return;
    GameManager::idZodiac = idZ;
    // The choice is already stored here, so it stands even without a marker to show it.
    if (!selectedZodiac) return;
    selectedZodiac->SetActive(true);
    if (const Object& place = posZodiac[static_cast<size_t>(idZ)]) {
        selectedZodiac->transform().SetParent(&place->transform(), false);
        selectedZodiac->transform().SetLocalPosition({});
        selectedZodiac->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
}

void SkillTreeController::OnclickZodiac(engine::GameObject& item) {
    ButtonSound();
    if (const auto* index = item.GetComponent<IndexController>()) SetSelectedZodiac(index->index);
}
