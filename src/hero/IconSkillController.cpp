/*
 * Runs one skill button: its picture, its cooldown length and the countdown that blocks taps.
 * ShowWeapon sets both timeCD, the length in use, and crrtimeCD, the length to return to after a
 * zodiac reduction. UseSkill starts the countdown, and CooldownBox reschedules itself until t
 * reaches timeCD. Methods that change the length midway cancel the pending tick first, as two
 * chains would otherwise run at once.
 */
#include "hero/IconSkillController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <string>

namespace {

constexpr const char* kCooldownBox = "CooldownBox";

// Seconds cut to whole ones, toward zero.
int Whole(float seconds) { return static_cast<int>(seconds); }

} // namespace

// False for a null or inactive button and for one without this component; otherwise ready()
// decides.
bool IconSkillController::Tappable(const engine::GameObject* button) {
    const auto* icon = button && button->activeInHierarchy() ? button->GetComponent<IconSkillController>() : nullptr;
    return icon && icon->ready();
}

void IconSkillController::Start() {
    if (GameManager::isArena)
        ShowWeapon(0, false);
    else
        ShowWeapon(GameManager::idWp, true);
}

void IconSkillController::ShowWeapon(int weapon, bool talent) {
    if (weapon < 0 || weapon >= kWeapons || idSkill < 0 || idSkill > 2) {
        engine::Log::Error("skill button {}: no weapon {}; the button stays as it was", idSkill, weapon);
        return;
    }
    const auto w = static_cast<std::size_t>(weapon);
    const auto s = static_cast<std::size_t>(idSkill);
    if (auto* sprite = GetComponent<engine::Sprite>()) sprite->SetSprite(nameSpriteSkillHero[w][s]);
    const float b = timeCoolDown[w][s];
    float c = b;
    if (talent) {
        const int level = LevelAt(GameManager::levelTalentWp, 2);
        // Only whole seconds are taken off: a base of 10 s with 25 percent gives 2.5, cut to 2, so
        // 8 s remain.
        c = b - static_cast<float>(Whole(b * Data::TalentWp.At(2, level) / 100.f));
    }
    timeCD = crrtimeCD = c;
}

void IconSkillController::UseSkill() {
    t = 0.f;
    // The extra second makes up for the cut in ShowNumber: an 8 s cooldown reads 8 during its
    // first second, not 7.
    t2 = timeCD + 1.f;
    ShowNumber(timeCD + 1.f);
    SetTapBox(false);
    if (clipSkill) clipSkill->gameObject()->SetActive(true);
    isRotate = true;
    CooldownBox();
}

void IconSkillController::CooldownBox() {
    // A hundredth of the cooldown per tick, so 8 s advances every 0.08 s. A cooldown of 0 goes
    // straight to the end below and never reaches the division by timeCD.
    const float d = timeCD / 100.f;
    if (timeCD > t) {
        t += d;
        t2 -= d;
        if (clipSkill) clipSkill->SetClipRect(0.f, -t / timeCD, 1.f, 1.f);
        ShowNumber(t2);
        Invoke(kCooldownBox, d, [this] { CooldownBox(); });
        return;
    }
    CancelInvoke(kCooldownBox);
    isRotate = false;
    if (clipSkill) clipSkill->gameObject()->SetActive(false);
    SetTapBox(true);
}

void IconSkillController::SetTimeCoolDown() {
    CancelInvoke(kCooldownBox);
    const int level = LevelAt(GameManager::levelZodiac, 3);
    const float p = Data::Constellation.At(3, level);
    timeCD = crrtimeCD - static_cast<float>(Whole(crrtimeCD * p / 100.f));
    if (!isRotate) return;
    t = timeCD - static_cast<float>(Whole((crrtimeCD - static_cast<float>(Whole(t))) * p / 100.f));
    t2 = static_cast<float>(Whole(timeCD + 1.f - t));
    CooldownBox();
}

void IconSkillController::SetTimeCoolDownNormal() {
    CancelInvoke(kCooldownBox);
    const float o = timeCD;
    timeCD = crrtimeCD;
    if (!isRotate) return;
    // Keeps the whole seconds still to wait. With 8 s reduced from 10 and t at 3.5, 8 - 3 = 5 s
    // remain, so t becomes 10 - 5 = 5.
    t = crrtimeCD - static_cast<float>(Whole(o) - Whole(t));
    t2 = static_cast<float>(Whole(crrtimeCD + 1.f - t));
    CooldownBox();
}

void IconSkillController::ChangeButtonSkill(int idWeapon) {
    if (idWeapon < 0 || idWeapon >= kWeapons) {
        engine::Log::Error("skill button {}: no weapon {}; the button stays as it was", idSkill, idWeapon);
        return;
    }
    CancelInvoke(kCooldownBox);
    ShowWeapon(idWeapon, true);
    // Marks the cooldown as finished, so the call below takes its closing branch: the cover is
    // hidden and the new weapon's skill can be tapped at once.
    t = timeCD;
    CooldownBox();
}

void IconSkillController::SetTapBox(bool on) {
    if (auto* box = GetComponent<engine::UiHitBox>()) box->SetEnabled(on);
}

void IconSkillController::ShowNumber(float seconds) {
    if (textmeshNumber) textmeshNumber->SetText(std::to_string(Whole(seconds)));
}
