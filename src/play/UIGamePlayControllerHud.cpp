// The driver's counters: experience per kill and its bar, the zodiac gauge and button, kills heard from
// the enemies, the potion button's cooldown, the arena's money texts and the joystick group.
#include "play/UIGamePlayController.h"

#include "enemies/EnemyController.h"
#include "hero/ComboNoti.h"
#include "hero/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr engine::Color kArmed = engine::Color::white();
constexpr engine::Color kUnarmed{0.4f, 0.4f, 0.4f, 1.f};

} // namespace

float UIGamePlayController::ExpNeed() const {
    const int last = static_cast<int>(GameManager::ExpMaxlevelPlayer.size()) - 1;
    // Level 1 reads entry 0; a level outside the table uses the nearest entry.
    const int index = std::clamp(GameManager::levelPlayer - 1, 0, last);
    return static_cast<float>(GameManager::ExpMaxlevelPlayer[static_cast<std::size_t>(index)]);
}

void UIGamePlayController::SetClipY(const Clip& clip, float y) {
    // Only the vertical offset moves. The gauges here run from -1, empty, to 0, full.
    if (engine::ClippedSprite* sprite = clip.get()) sprite->SetClipRect(0.f, y, 1.f, 1.f);
}

int UIGamePlayController::ValidZodiac() {
    const int id = GameManager::idZodiac;
    // A negative id passes through unchanged, so callers test for below 0 and not for -1 alone.
    if (id < kZodiacSigns) return id;
    if (!loggedZodiac_)
        engine::Log::Error("play scene: no zodiac sign {} (0 to {}); playing without one", id, kZodiacSigns - 1);
    // The check runs again on kills, so the error is logged once per controller.
    loggedZodiac_ = true;
    return -1;
}

void UIGamePlayController::checkExpAndClipExp() {
    // The experience each kill of this run gives: stage 10 gives 260, stage 160 gives 1970.
    ExpS = crrStage < kCampaignStages ? 25 * crrStage + 10 : 12 * crrStage + 50;
    // Pet 0 adds a fifth in whole numbers: 260 becomes 312.
    if (GameManager::idPet == 0) ExpS += ExpS / 5;
    const int learnt = LevelAt(GameManager::levelTalentDef, 7);
    // The talent's percentage applies to the sum with the pet's share in it, and the fraction is
    // dropped: 10 percent of 312 adds 31.
    if (learnt >= 1) ExpS += static_cast<int>(Data::TalentDef.At(7, learnt) * static_cast<float>(ExpS) / 100.f);
    engine::ClippedSprite* bar = clipExp.get();
    if (!bar) return;
    // The share is added to where the bar stands now, so a second call in the same run would count
    // it twice. At the top level the bar just stays full.
    if (GameManager::levelPlayer < GameManager::kMaxLevelPlayer)
        SetClipY(clipExp, bar->clipRect().y + static_cast<float>(GameManager::Exp) / ExpNeed());
    else
        SetClipY(clipExp, 0.f);
}

void UIGamePlayController::checkBtnSpecial() {
    const int sign = ValidZodiac();
    if (sign < 0) {
        if (BtnSpecial) BtnSpecial->SetActive(false);
        return;
    }
    if (BtnSpecial) BtnSpecial->SetActive(true);
    const std::string& name = nameSpriteZodiac[static_cast<std::size_t>(sign)];
    if (spriteZodiac) spriteZodiac->SetSprite(name);
    if (spriteZodiaceff) spriteZodiaceff->SetSprite(name);
    if (particle) particle->SetColor(mat[static_cast<std::size_t>(sign)]);
}

void UIGamePlayController::SetClipSpecial() {
    const bool full = GameManager::ExpSpecial >= kSpecialFull;
    if (full) GameManager::ExpSpecial = kSpecialFull;
    // 30 of 50 charges put the clip at -0.4; the cap above keeps a full gauge at exactly 0.
    SetClipY(clipSpecial, full ? 0.f : static_cast<float>(GameManager::ExpSpecial) / kSpecialFull - 1.f);
    if (spriteZodiac) spriteZodiac->SetColor(full ? kArmed : kUnarmed);
    // The button takes taps only while the gauge is full.
    if (BtnSpecial)
        if (auto* box = BtnSpecial->GetComponent<engine::UiHitBox>()) box->SetEnabled(full);
    if (engine::Sprite* glow = particleButtonZodiac.get()) {
        glow->gameObject()->SetActive(full);
        const int sign = ValidZodiac();
        // The sign indexes the colour table, so without one the glow keeps its colour.
        if (full && sign >= 0) glow->SetColor(mat[static_cast<std::size_t>(sign)]);
    }
}

void UIGamePlayController::SetCombo(int timesCombo) {
    if (!_arenaCombo) return;
    if (auto* notice = _arenaCombo->GetComponent<ComboNoti>()) notice->SetNewCombo(timesCombo);
}

void UIGamePlayController::SetMoney(int teamA, int teamB) {
    // The arena has no wave titles to show here, so the two wave texts carry the teams' money.
    if (textMeshWave) textMeshWave->SetText(std::to_string(teamA));
    if (textMeshMaxWave) textMeshMaxWave->SetText(std::to_string(teamB));
}

void UIGamePlayController::ShowJoytick() {
    if (systemJoytick) systemJoytick->SetActive(true);
}

void UIGamePlayController::OnDeath(EnemyController& /*sender*/) {
    using G = GameManager;
    // Defense kills give no experience and are not counted; they only charge the zodiac gauge
    // below.
    if (!G::isDefense) {
        ++countKill;
        // Kept apart from countKill because the last boss of "Black Hole" sets it back to 0, while
        // countKill goes on for the run's result.
        ++countKill1;
        if (G::levelPlayer < G::kMaxLevelPlayer) {
            // Read before the level can rise, so the bar and the test use the same need. With 60
            // experience per kill and a need of 500 the bar moves by 0.12.
            const float need = ExpNeed();
            engine::AddSaturating(G::Exp, ExpS);
            if (engine::ClippedSprite* bar = clipExp.get())
                SetClipY(clipExp, bar->clipRect().y + static_cast<float>(ExpS) / need);
            if (static_cast<float>(G::Exp) >= need) {
                // Experience past the need is dropped: one kill raises at most one level.
                G::Exp = 0;
                SetClipY(clipExp, -1.f);
                ++G::levelPlayer;
                if (auto* hero = Player ? Player->GetComponent<PlayerController>() : nullptr) hero->LevelUp();
            }
        }
        engine::AddSaturating(G::countEnemy, 1);
    }
    // No charge is gained while isZodiac is set, nor without a sign.
    if (!G::isZodiac && ValidZodiac() >= 0) {
        engine::AddSaturating(G::ExpSpecial, 1);
        SetClipSpecial();
    }
}

void UIGamePlayController::OnClickHealth() {
    if (GameManager::totalHP <= 0 || !canBuffHealth) return;
    auto* hero = Player ? Player->GetComponent<PlayerController>() : nullptr;
    if (!hero) {
        engine::Log::Error("play scene: no hero to drink the potion");
        return;
    }
    // A dead hero drinks nothing, so the button is not locked for nothing either.
    if (hero->isDeath) return;
    hero->OnclickBuffHealth();
    // Locked until the tween completes, so a second tap during the countdown returns at the top.
    canBuffHealth = false;
    if (txtTimeClipHealth) txtTimeClipHealth->gameObject()->SetActive(true);
    HealthClip(kHealthCooldown);
    // The countdown shows the whole seconds still to wait, so it reads 0 only once the button is free.
    healthTween = engine::Tween::Value(static_cast<float>(kHealthCooldown), 0.f, static_cast<float>(kHealthCooldown),
                                       [this](float left) { HealthClip(static_cast<int>(std::ceil(left))); })
                      .SetEase(engine::Ease::Linear)
                      .SetTarget(gameObject())
                      .OnComplete([this] { CompleteHealthBuff(); });
}

void UIGamePlayController::HealthClip(int seconds) {
    timeCoutHealth = seconds;
    if (txtTimeClipHealth) txtTimeClipHealth->SetText(std::to_string(seconds));
    // The cover shrinks with the seconds left: 15 gives 0, fully covered, 6 gives -0.6, and 0
    // gives -1, uncovered.
    SetClipY(_healthClip, static_cast<float>(seconds) / kHealthCooldown - 1.f);
}

void UIGamePlayController::CompleteHealthBuff() {
    // Undoes what the tap set: the lock and the visible countdown.
    canBuffHealth = true;
    healthTween.Complete();
    if (txtTimeClipHealth) txtTimeClipHealth->gameObject()->SetActive(false);
}
