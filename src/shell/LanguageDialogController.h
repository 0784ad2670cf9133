/*
 * Maps each button to a fixed language name and sends it through Select, which changes no language
 * itself.
 */
#pragma once
// The language dialog: ten buttons, each handing its language to the confirmation dialog.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <string>

class LanguageDialogController : public engine::Behaviour {
  public:
    // If this is gone or lacks that component, Select logs an error and leaves the dialog open.
    engine::WeakRef<engine::GameObject> dialogConfirm; // scene: carries a DialogConfirmLanguage

    // The names must match the entries of Localization::LanguageNames exactly, or the confirmation
    // dialog refuses them.
    void SelectEnglish() { Select("English"); }
    void SelectEspanol() { Select("Spanish"); }
    void SelectPortuge() { Select("Portuguese"); }
    void SelectChinese() { Select("Chinese"); }
    void SelectIndonesia() { Select("Indonesian"); }
    void SelectThaiLand() { Select("Thai"); }
    void SelectVietNam() { Select("Vietnamese"); }
    void SelectKorean() { Select("Korean"); }
    void SelectJapan() { Select("Japanese"); }
    void SelectRusian() { Select("Russian"); }
    void CloseDialog();

  private:
    void Select(const std::string& language);
};
