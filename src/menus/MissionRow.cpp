/*
 * Draws a mission row from the state and counters passed in. ShowState sets the bar, icon and
 * button together, with BarX placing the bar, and Changed tells whether either counter has moved
 * since its last call.
 */
#include "menus/MissionRow.h"

#include "platform/services/Localization.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/LanguageController.h"

// 3 of 10 gives 0.3 - 1 = -0.7. A threshold of 0 or less counts as full, which also avoids a
// division by zero.
float MissionRow::BarX(int progress, int threshold) {
    if (threshold <= 0 || progress >= threshold) return 0.f;
    return static_cast<float>(progress) / static_cast<float>(threshold) - 1.f;
}

void MissionRow::ShowState(Claim state, int progress, int threshold) {
    if (clip) clip->SetClipRect(state == Claim::Locked ? BarX(progress, threshold) : 0.f, 0.f, 1.f, 1.f);
    if (SpriteGemAndCoin) SpriteGemAndCoin->gameObject()->SetActive(state != Claim::Received);
    if (!buttonReceive) return;
    static constexpr const char* kSprites[] = {"get_1", "get_2", "received"};
    static constexpr const char* kCaptions[] = {"mission_get_1", "mission_get_2", "mission_received"};
    // The state indexes both arrays, so their order has to match Claim: Locked, Ready, Received.
    const auto index = static_cast<size_t>(state);
    if (auto* face = buttonReceive->GetComponent<engine::Sprite>()) face->SetSprite(kSprites[index]);
    if (auto* box = buttonReceive->GetComponent<engine::UiHitBox>()) box->SetEnabled(state == Claim::Ready);
    if (auto* caption = buttonReceive->GetComponentInChildren<engine::TextMesh>(true)) {
        // The caption's own term too, or its first frame writes "In progress" back over a row that can be claimed.
        if (auto* term = caption->gameObject()->GetComponent<LanguageController>()) term->term = kCaptions[index];
        caption->SetText(engine::Localization::Term(kCaptions[index]));
    }
}

// The stored pair starts at -1, so the first call with counters of 0 or more reports a change. A
// repeated call with the same values returns false.
bool MissionRow::Changed(int claimed, int progress) {
    const bool changed = claimed != shownClaimed_ || progress != shownProgress_;
    shownClaimed_ = claimed;
    shownProgress_ = progress;
    return changed;
}

void MissionRow::Write(const Text& text, const std::string& value) {
    if (text) text->SetText(value);
}

void MissionRow::ButtonSound() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
}
