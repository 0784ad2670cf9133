/*
 * Keeps a button in step with the special gauge: Start and every Update compare ExpSpecial with
 * kSpecialFull, then set the hit box and the tint. A press checks the gauge again, goes to the
 * local fighter and refreshes the look at once.
 */
#include "arena/ArenaSpecialButton.h"

#include "arena/PlayerArena.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

namespace {
constexpr engine::Color kLit{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kUnlit{0.45f, 0.45f, 0.45f, 0.6f};
} // namespace

void ArenaSpecialButton::Start() { SetClipSpecial(); }

void ArenaSpecialButton::Update() { SetClipSpecial(); }

bool ArenaSpecialButton::Lit() const { return GameManager::ExpSpecial >= kSpecialFull; }

void ArenaSpecialButton::SetClipSpecial() {
    engine::GameObject* button = BtnSpecial.get();
    if (!button) return;
    const bool lit = Lit();
    if (auto* box = button->GetComponent<engine::UiHitBox>()) box->SetEnabled(lit);
    if (auto* look = button->GetComponentInChildren<engine::Sprite>()) look->SetColor(lit ? kLit : kUnlit);
}

void ArenaSpecialButton::OnclickSpecial() {
    // The key reaches here too: it acts only while the button is lit.
    if (!Lit()) return;
    // The cast gives null both without a local fighter and for one that is not a PlayerArena.
    auto* fighter = dynamic_cast<PlayerArena*>(ArenaFighter::Local());
    if (!fighter || fighter->isDeath) return;
    fighter->OnclickSpecial();
    SetClipSpecial();
}
