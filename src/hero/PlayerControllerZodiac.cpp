// The zodiac powers the special button releases once fifty kills have filled the gauge: Lion (faster attacks and
// harder hits), the shield bubble, the assassin pet and Power (shorter skill cooldowns and free shots). The gauge
// stays still while a power runs.
#include "hero/PlayerController.h"

#include "hero/IconSkillController.h"
#include "hero/PetAttackController.h"
#include "hero/ShieldController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <string>

namespace {

constexpr int kLion = 0, kShield = 1, kAssassin = 2, kPower = 3;
constexpr engine::Vector3 kZodiacAt{0.f, 1.f, 0.f};
constexpr engine::Vector3 kShieldAt{0.f, 0.5f, 0.f};

int SignLevel(int sign) { return LevelAt(GameManager::levelZodiac, sign); }

// The sign's value of TABLE at its level.
float SignValue(const Data::Table<float, 4>& table, int sign) { return table.At(sign, SignLevel(sign)); }

} // namespace

void PlayerController::OnclickSpecial() {
    const int sign = GameManager::idZodiac;
    if (sign < kLion || sign > kPower) {
        // Spending the gauge on no power would mark one as running for the rest of the run.
        engine::Log::Error("hero: no zodiac sign {} (0 to 3); the special does nothing", sign);
        return;
    }
    GameManager::ExpSpecial = 0;
    SpecialGaugeChanged.Invoke(*this);
    GameManager::isZodiac = true;
    ShowEffZodiac(sign);
    switch (sign) {
    case kLion:
        GameManager::isLion = true;
        SetCrrAtkSpeedWhenLion();
        StartCoroutine(AfterLion(), "AfterLion");
        break;
    case kShield:
        ShowShield();
        break;
    case kAssassin:
        ShowAssassin();
        break;
    default:
        isPower = true;
        for (const Object& button : allSkill)
            if (IconSkillController* icon = button ? button->GetComponent<IconSkillController>() : nullptr)
                icon->SetTimeCoolDown();
        StartCoroutine(AfterPower(), "AfterPower");
        break;
    }
}

void PlayerController::ShowEffZodiac(int sign) {
    if (zodiaceff) zodiaceff->SetActive(true);
    engine::Instantiate("Zodiac/" + std::to_string(sign), transform()->position() + kZodiacAt);
}

void PlayerController::SetCrrAtkSpeedWhenLion() {
    const float p = SignValue(Data::Constellation, kLion);
    atkSpeedWp = crrAtkSpeedWp + crrAtkSpeedWp * p / 100.f;
    atkSpeedGun = crrAtkSpeedGun + crrAtkSpeedGun * p / 100.f;
    // A stunned or slowed skeleton keeps its status speed; the status's end puts these on.
    if (isSlow || isSock) return;
    if (engine::SkeletonAnimation* melee = MeleeSkeleton()) melee->timeScale = atkSpeedWp;
    if (engine::SkeletonAnimation* gun = GunSkeleton()) gun->timeScale = atkSpeedGun;
}

engine::Routine PlayerController::AfterLion() {
    co_await engine::Wait(timeS);
    GameManager::isZodiac = false;
    GameManager::isLion = false;
    SetCrrAttackSpeed();
    OffZodiacEff();
}

engine::Routine PlayerController::AfterPower() {
    co_await engine::Wait(timeS);
    isPower = false;
    GameManager::isZodiac = false;
    OffZodiacEff();
    for (const Object& button : allSkill)
        if (IconSkillController* icon = button ? button->GetComponent<IconSkillController>() : nullptr)
            icon->SetTimeCoolDownNormal();
}

void PlayerController::ShowShield() {
    healthShield =
        static_cast<float>(static_cast<int>(currentHealth * SignValue(Data::Constellation, kShield) / 100.f));
    engine::GameObject* bubble = engine::Instantiate("Eff/EffShield", transform()->position() + kShieldAt);
    if (bubble) {
        bubble->transform().SetParent(transform(), true);
        _shield = bubble;
        if (auto* shield = bubble->GetComponent<ShieldController>()) {
            shield->maxhpShield = healthShield;
            shield->_Player = gameObject();
        }
    }
    isShield = true;
    CancelInvoke("EndShield");
    Invoke("EndShield", SignValue(Data::Constellation2, kShield), [this] { EndShield(); });
}

void PlayerController::EndShield() {
    isShield = false;
    ShieldController* shield = _shield ? _shield->GetComponent<ShieldController>() : nullptr;
    if (!shield) {
        // No bubble to burst: the power still ends.
        GameManager::isZodiac = false;
        OffZodiacEff();
        return;
    }
    shield->hpShield = healthShield;
    shield->Explode();
}

void PlayerController::ShowAssassin() {
    engine::GameObject* pet = engine::Instantiate("Pet/4", transform()->position());
    PetAttackController* assassin = pet ? pet->GetComponent<PetAttackController>() : nullptr;
    if (!assassin) {
        engine::Log::Error("hero: no assassin pet to send; the power ends at once");
        if (pet) engine::Destroy(pet);
        GameManager::isZodiac = false;
        OffZodiacEff();
        return;
    }
    assassin->_Player = gameObject();
    assassin->damage =
        static_cast<int>(SignValue(Data::Constellation2, kAssassin) * static_cast<float>(damagePlayerWp) / 100.f);
}

void PlayerController::OffZodiacEff() {
    if (zodiaceff) zodiaceff->SetActive(false);
}
