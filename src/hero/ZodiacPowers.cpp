/*
 * Runs a fighter's zodiac power from its aura to its end. Release shows the effect, then branches
 * by sign: Lion and Power change the fighter and wait in a coroutine to undo it, the shield arms a
 * timer for EndShield, and the assassin hands its damage to a spawned pet. The timed routines and
 * the fallback paths clear GameManager::isZodiac and hide the aura themselves. When a bubble or
 * pet does exist, this code leaves both alone and the spawned object carries on.
 */
#include "hero/ZodiacPowers.h"

#include "hero/IconSkillController.h"
#include "hero/PetAttackController.h"
#include "hero/ShieldController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <string>

namespace {

constexpr engine::Vector3 kZodiacAt{0.f, 1.f, 0.f};
constexpr engine::Vector3 kShieldAt{0.f, 0.5f, 0.f};
// The assassin: the campaign's timed attacking pet.
constexpr const char* kAssassinPet = "Pet/4";

// The sign's value of TABLE at its level.
float SignValue(const Data::Table<float, 4>& table, int sign) {
    // The level is read at the moment of the call, so a power keeps the strength and duration it
    // had at release.
    return table.At(sign, LevelAt(GameManager::levelZodiac, sign));
}

engine::Vector3 At(ZodiacOwner& fighter, engine::Vector3 offset) {
    return fighter.PowerHost().transform()->position() + offset;
}

} // namespace

void ZodiacPowers::Release(ZodiacOwner& fighter, int sign) {
    if (!IsSign(sign)) return;
    engine::Behaviour& host = fighter.PowerHost();
    ShowEffZodiac(fighter, sign);
    switch (sign) {
    case kLion:
        GameManager::isLion = true;
        SetCrrAtkSpeedWhenLion(fighter);
        host.StartCoroutine(AfterLion(fighter), "AfterLion");
        break;
    case kShield:
        ShowShield(fighter);
        break;
    case kAssassin:
        ShowAssassin(fighter);
        break;
    // IsSign has already turned away other numbers, so only kPower lands here.
    default:
        fighter.FreeShots() = true;
        for (const ZodiacOwner::Object& button : fighter.SkillButtons())
            if (IconSkillController* icon = button ? button->GetComponent<IconSkillController>() : nullptr)
                icon->SetTimeCoolDown();
        host.StartCoroutine(AfterPower(fighter), "AfterPower");
        break;
    }
}

void ZodiacPowers::ShowEffZodiac(ZodiacOwner& fighter, int sign) {
    if (engine::GameObject* aura = fighter.Aura().get()) aura->SetActive(true);
    engine::Instantiate("Zodiac/" + std::to_string(sign), At(fighter, kZodiacAt));
}

// The raise starts from CurrentAttackSpeed, not from the AttackSpeed it writes, so a second Lion
// does not compound the first. With a current speed of 2 and a table value of 25, the result is 2
// + 2 * 25 / 100 = 2.5.
void ZodiacPowers::SetCrrAtkSpeedWhenLion(ZodiacOwner& fighter) {
    const float p = SignValue(Data::Constellation, kLion);
    for (bool gun : {false, true}) {
        const float current = fighter.CurrentAttackSpeed(gun);
        fighter.AttackSpeed(gun) = current + current * p / 100.f;
    }
    // A stunned or slowed skeleton keeps its status speed; the status's end puts these on.
    if (!fighter.UnderStatus()) fighter.SetCrrAttackSpeedafterEff();
}

// Undoes Lion by copying the current speeds back instead of dividing the bonus out, so no rounding
// error builds up and a call without Lion is harmless.
void ZodiacPowers::SetCrrAttackSpeed(ZodiacOwner& fighter) {
    for (bool gun : {false, true})
        fighter.AttackSpeed(gun) = fighter.CurrentAttackSpeed(gun);
    if (!fighter.UnderStatus()) fighter.SetCrrAttackSpeedafterEff();
}

// The routine holds the fighter by reference across the wait, so the fighter must live as long as
// the host that runs it.
engine::Routine ZodiacPowers::AfterLion(ZodiacOwner& fighter) {
    co_await engine::Wait(fighter.PowerTime());
    GameManager::isZodiac = false;
    GameManager::isLion = false;
    SetCrrAttackSpeed(fighter);
    OffZodiacEff(fighter);
}

engine::Routine ZodiacPowers::AfterPower(ZodiacOwner& fighter) {
    co_await engine::Wait(fighter.PowerTime());
    fighter.FreeShots() = false;
    GameManager::isZodiac = false;
    OffZodiacEff(fighter);
    for (const ZodiacOwner::Object& button : fighter.SkillButtons())
        if (IconSkillController* icon = button ? button->GetComponent<IconSkillController>() : nullptr)
            icon->SetTimeCoolDownNormal();
}

void ZodiacPowers::ShowShield(ZodiacOwner& fighter) {
    engine::Behaviour& host = fighter.PowerHost();
    float& health = fighter.ShieldHealth();
    // The int cast drops the fraction: full health 250 at 33 percent is 82.5, stored as 82.
    health =
        static_cast<float>(static_cast<int>(fighter.FullHealth() * SignValue(Data::Constellation, kShield) / 100.f));
    if (engine::GameObject* bubble = engine::Instantiate("Eff/EffShield", At(fighter, kShieldAt))) {
        bubble->transform().SetParent(host.transform(), true);
        fighter.Bubble() = bubble;
        if (auto* shield = bubble->GetComponent<ShieldController>()) {
            shield->maxhpShield = health;
            shield->_Player = host.gameObject();
        }
    }
    // Set even when no bubble could be made, so the timer below still brings the power to
    // EndShield.
    fighter.ShieldUp() = true;
    // A timer left from an earlier shield would otherwise end this one too soon.
    host.CancelInvoke("EndShield");
    // The duration comes from Constellation2, while the health above comes from Constellation.
    host.Invoke("EndShield", SignValue(Data::Constellation2, kShield), [&fighter] { EndShield(fighter); });
}

void ZodiacPowers::EndShield(ZodiacOwner& fighter) {
    fighter.ShieldUp() = false;
    // EndShield can also be called before its time is up; cancelling keeps the timer from ending
    // the shield a second time.
    fighter.PowerHost().CancelInvoke("EndShield");
    engine::GameObject* bubble = fighter.Bubble().get();
    ShieldController* shield = bubble ? bubble->GetComponent<ShieldController>() : nullptr;
    if (!shield) {
        // No bubble to burst: the power still ends.
        GameManager::isZodiac = false;
        OffZodiacEff(fighter);
        return;
    }
    // The bubble must have its health before Explode runs.
    shield->hpShield = fighter.ShieldHealth();
    shield->Explode();
}

void ZodiacPowers::ShowAssassin(ZodiacOwner& fighter) {
    engine::GameObject* pet = engine::Instantiate(kAssassinPet, At(fighter, {}));
    PetAttackController* assassin = pet ? pet->GetComponent<PetAttackController>() : nullptr;
    if (!assassin) {
        engine::Log::Error("zodiac: no assassin pet to send; the power ends at once");
        // A pet without its controller would have no target data or damage, so it is removed
        // instead of left standing.
        if (pet) engine::Destroy(pet);
        GameManager::isZodiac = false;
        OffZodiacEff(fighter);
        return;
    }
    assassin->_Player = fighter.PowerHost().gameObject();
    // Percentage of the weapon's damage, cut to a whole number: a value of 150 with weapon damage
    // 25 gives 37.5, so 37.
    assassin->damage = static_cast<int>(SignValue(Data::Constellation2, kAssassin) *
                                        static_cast<float>(fighter.WeaponDamage()) / 100.f);
}

void ZodiacPowers::OffZodiacEff(ZodiacOwner& fighter) {
    if (engine::GameObject* aura = fighter.Aura().get()) aura->SetActive(false);
}
