/*
 * Builds the language dialog and the confirmation dialog behind it, and returns the first with
 * both hidden. Each language button calls its own Select method on LanguageDialogController, which
 * holds the confirmation dialog in dialogConfirm. The confirmation's yes and no buttons call
 * ChangeLanguage and CancelChange on DialogConfirmLanguage.
 */
#include "content/DialogStyle.h"
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ShellScenes.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "shell/DialogConfirmLanguage.h"
#include "shell/DialogKeys.h"
#include "shell/LanguageDialogController.h"

#include <array>

namespace content {
namespace {

// One entry of the button table. The language string is used twice, in the object name and in the
// caption term: "Thai" gives "BtnThai" and "lang_Thai". A new language therefore needs a term of
// that form as well as a Select method.
struct LanguageButton {
    const char* language;
    void (LanguageDialogController::*select)();
    engine::KeyCode key;
};

} // namespace

engine::GameObject* AddLanguageDialogs(engine::Transform* parent) {
    // The confirmation is built first because the language dialog needs a pointer to it. Callers
    // reach it through that dialog, as it is not returned.
    engine::GameObject* confirm = AddDialogBoard("DialogConfirmLanguage", {560.f, 300.f}, parent);
    auto* pending = confirm->AddComponent<DialogConfirmLanguage>();
    AddText("Question", "language_confirm", {0.f, 80.f}, 30.f, &confirm->transform());
    pending->txtLang = AddText("Language", "", {0.f, 20.f}, 36.f, &confirm->transform());
    const engine::WeakRef<DialogConfirmLanguage> confirmRef = pending;
    AddButton(
        "BtnYes", "btn_yes", {-120.f, -80.f}, {200.f, 72.f},
        [confirmRef] {
            if (confirmRef) confirmRef->ChangeLanguage();
        },
        {engine::KeyCode::Y}, &confirm->transform());
    AddButton(
        "BtnNo", "btn_no", {120.f, -80.f}, {200.f, 72.f},
        [confirmRef] {
            if (confirmRef) confirmRef->CancelChange();
        },
        {engine::KeyCode::N}, &confirm->transform());

    engine::GameObject* dialog = AddDialogBoard("LanguageDialog", {760.f, 620.f}, parent);
    auto* languages = dialog->AddComponent<LanguageDialogController>();
    languages->dialogConfirm = confirm;
    style::PaintTitle(*AddText("Title", "language_title", {0.f, 260.f}, 40.f, &dialog->transform()));
    using L = LanguageDialogController;
    using K = engine::KeyCode;
    // Table order is screen order, left to right and then down. The digit keys follow it, with 0
    // standing for the tenth entry.
    const std::array<LanguageButton, 10> buttons{{
        {"English", &L::SelectEnglish, K::Alpha1},
        {"Spanish", &L::SelectEspanol, K::Alpha2},
        {"Portuguese", &L::SelectPortuge, K::Alpha3},
        {"Chinese", &L::SelectChinese, K::Alpha4},
        {"Indonesian", &L::SelectIndonesia, K::Alpha5},
        {"Thai", &L::SelectThaiLand, K::Alpha6},
        {"Vietnamese", &L::SelectVietNam, K::Alpha7},
        {"Korean", &L::SelectKorean, K::Alpha8},
        {"Japanese", &L::SelectJapan, K::Alpha9},
        {"Russian", &L::SelectRusian, K::Alpha0},
    }};
    const engine::WeakRef<LanguageDialogController> dialogRef = languages;
    // Even entries go left and odd ones right, and i / 2 is an integer division that picks the
    // row. Entry 5 lands at x 180, y 10. The fifth row is at y -150, and its lower edge of -182
    // clears the close button, whose top is at -218; a sixth row would run into it.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const LanguageButton& b = buttons[i];
        const engine::Vector2 at{i % 2 == 0 ? -180.f : 180.f, 170.f - static_cast<float>(i / 2) * 80.f};
        engine::Button* row = AddButton(
            std::string("Btn") + b.language, std::string("lang_") + b.language, at, {320.f, 64.f},
            [dialogRef, select = b.select] {
                if (dialogRef) (dialogRef.get()->*select)();
            },
            {b.key}, &dialog->transform());
        style::Paint(*row->GetComponent<engine::Sprite>(), style::Piece::Row);
    }
    AddButton(
        "BtnClose", "btn_close", {0.f, -250.f}, {240.f, 64.f},
        [dialogRef] {
            if (dialogRef) dialogRef->CloseDialog();
        },
        {engine::KeyCode::Escape}, &dialog->transform());

    RaiseDrawOrder(*confirm, kDialogOrder);
    RaiseDrawOrder(*dialog, kDialogOrder);
    confirm->AddComponent<DialogKeys>();
    dialog->AddComponent<DialogKeys>();
    // Both dialogs are hidden after they are fully assembled, and showing them is left to others.
    confirm->SetActive(false);
    dialog->SetActive(false);
    return dialog;
}

} // namespace content
