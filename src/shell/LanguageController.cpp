/*
 * Compares the current language each frame with the one last shown and sets the text only when
 * they differ.
 */
#include "shell/LanguageController.h"

#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/TextMesh.h"

void LanguageController::Start() { Show(); }

void LanguageController::Update() {
    if (engine::Localization::CurrentLanguage() != shownIn_) Show();
}

void LanguageController::Show() {
    // Recorded even without a text mesh, so Update does not repeat the attempt every frame.
    shownIn_ = engine::Localization::CurrentLanguage();
    if (auto* text = GetComponent<engine::TextMesh>())
        text->SetText(engine::Localization::Term(term) + (after.empty() ? "" : " " + after));
}
