/*
 * Builds the arena's stake dialog as a hidden board and wires it both ways: the dialog reaches the
 * map through two flash callbacks, and the three buttons call methods of the dialog. The callbacks
 * hold weak references and test them first, so a tap or a flash that arrives after its target is
 * destroyed does nothing. The board comes back inactive, and the caller shows it when it is
 * needed.
 */
#include "content/sceneries/PvpDialogScenery.h"

#include "arena/PVPModeDialog.h"
#include "content/sceneries/ShellScenery.h"
#include "menus/SelectMapController.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "shell/DialogKeys.h"

namespace content {

engine::GameObject* AddPvpDialog(SelectMapController& map, engine::GameObject* enterName, engine::Transform* parent) {
    engine::GameObject* board = AddDialogBoard("PVPModeDialog", {640.f, 380.f}, parent);
    engine::Transform* t = &board->transform();
    auto* dialog = board->AddComponent<PVPModeDialog>();
    dialog->_EnterName = enterName;
    const engine::WeakRef<SelectMapController> ref = &map;
    dialog->flashCoin = [ref] {
        if (ref) ref->ChangeColortextCoin();
    };
    dialog->flashGem = [ref] {
        if (ref) ref->ChangeColortextGem();
    };
    const engine::WeakRef<PVPModeDialog> self = dialog;
    AddText("Title", "arena_stake_title", {0.f, 130.f}, 36.f, t);
    AddButton(
        "BtnCoin", "arena_stake_coins", {-150.f, 0.f}, {260.f, 90.f},
        [self] {
            if (self) self->ChoiceModeCoin();
        },
        {engine::KeyCode::C}, t);
    AddButton(
        "BtnGem", "arena_stake_gems", {150.f, 0.f}, {260.f, 90.f},
        [self] {
            if (self) self->ChoiceModeGem();
        },
        {engine::KeyCode::G}, t);
    AddButton(
        "BtnClose", "btn_close", {0.f, -130.f}, {240.f, 64.f},
        [self] {
            if (self) self->CloseDialog();
        },
        {engine::KeyCode::Escape}, t);
    board->AddComponent<DialogKeys>();
    // This follows the last child because it changes just the sprites and texts that exist at the
    // call: the title goes from order 10 to 110.
    RaiseDrawOrder(*board, kDialogOrder);
    board->SetActive(false);
    return board;
}

} // namespace content
