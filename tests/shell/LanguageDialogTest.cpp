// The language dialog hands its choice to the confirmation; a confirmation without a language of the game
// changes and saves nothing.
#include "support/ShellFixture.h"

#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "shell/DialogConfirmLanguage.h"
#include "shell/LanguageDialogController.h"

namespace {

// Builds the two dialogs as separate objects and links them as the scene would: the language
// dialog gets the confirmation's object, while the tests read the choice from its component.
class LanguageDialogTest : public shell_testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        confirmObject = engine::GameObject::Create("DialogConfirmLanguage");
        confirm = confirmObject->AddComponent<DialogConfirmLanguage>();
        // Hidden at the start, so that finding it active later can only be the work of a button
        // handler.
        confirmObject->SetActive(false);
        dialogObject = engine::GameObject::Create("LanguageDialog");
        dialog = dialogObject->AddComponent<LanguageDialogController>();
        dialog->dialogConfirm = confirmObject;
    }
    // Plain pointers that own nothing; the world holds the objects, and SetUp builds new ones for
    // each test.
    engine::GameObject* confirmObject = nullptr;
    engine::GameObject* dialogObject = nullptr;
    DialogConfirmLanguage* confirm = nullptr;
    LanguageDialogController* dialog = nullptr;
};

TEST_F(LanguageDialogTest, EachButtonHandsItsLanguageOnAndClosesTheDialog) {
    // The handlers are called directly, as the buttons call them: UBSan's type check of a call through a member
    // pointer stops the sanitizer run on this compiler.
    using Select = void (*)(LanguageDialogController&);
    // The strings are the language names handed to the confirmation, and they do not follow from
    // the method names: SelectEspanol has to give "Spanish". Lambdas that capture nothing convert
    // to the plain function pointer type.
    const std::pair<Select, const char*> handlers[] = {
        {[](LanguageDialogController& d) { d.SelectEnglish(); }, "English"},
        {[](LanguageDialogController& d) { d.SelectEspanol(); }, "Spanish"},
        {[](LanguageDialogController& d) { d.SelectPortuge(); }, "Portuguese"},
        {[](LanguageDialogController& d) { d.SelectChinese(); }, "Chinese"},
        {[](LanguageDialogController& d) { d.SelectIndonesia(); }, "Indonesian"},
        {[](LanguageDialogController& d) { d.SelectThaiLand(); }, "Thai"},
        {[](LanguageDialogController& d) { d.SelectVietNam(); }, "Vietnamese"},
        {[](LanguageDialogController& d) { d.SelectKorean(); }, "Korean"},
        {[](LanguageDialogController& d) { d.SelectJapan(); }, "Japanese"},
        {[](LanguageDialogController& d) { d.SelectRusian(); }, "Russian"},
    };
    for (const auto& [select, language] : handlers) {
        SCOPED_TRACE(language);
        // Each handler leaves the two dialogs switched over, so both are put back first. Without
        // this, the checks from the second row on would pass even if a handler did nothing.
        dialogObject->SetActive(true);
        confirmObject->SetActive(false);
        select(*dialog);
        EXPECT_EQ(confirm->lang, language);
        EXPECT_TRUE(confirmObject->activeSelf());
        EXPECT_FALSE(dialogObject->activeSelf());
    }
    // After all ten choices nothing is saved yet; choosing only passes the name on, and saving is
    // left to the confirmation.
    EXPECT_EQ(GameManager::_languageSave, "");
}

TEST_F(LanguageDialogTest, ConfirmingWithoutALanguageOfTheGameChangesNothing) {
    // A known language is set first, so that a fallback to some default would show up as a change.
    engine::Localization::SetLanguage("Korean");
    // The empty text stands for a confirmation opened without a choice, the other for a name
    // outside the game's languages. Both must close the dialog and do nothing else.
    for (const char* lang : {"", "Klingon"}) {
        SCOPED_TRACE(lang);
        // ChangeLanguage closed the dialog in the round before, so it has to be opened again for
        // the check to mean something.
        confirmObject->SetActive(true);
        confirm->lang = lang;
        confirm->ChangeLanguage();
        EXPECT_FALSE(confirmObject->activeSelf());
        EXPECT_EQ(engine::Localization::CurrentLanguage(), "Korean");
        EXPECT_EQ(GameManager::_languageSave, "");
        // Asks whether the key exists, not what it holds, so writing an empty value would fail as
        // well.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("languageSave"));
    }
}

} // namespace
