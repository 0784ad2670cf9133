/*
 * Gets an enemy ready to fight: wires up its skeleton, works out the critical chances, rolls its
 * looks, fills in health, damage, speed and coins, and picks a target. StartUp goes through this
 * once, from Start or earlier through EnsureStarted. In a campaign stage it takes the numbers from
 * that stage's factor row, while SetDataEndless and SetDataDefense apply the caller's multipliers
 * to one fixed row. The set-ups add random offsets to the ranges and speed already there, so a
 * second call would shift them again.
 */
#include "enemies/EnemyController.h"

#include "enemies/EnemyEquipmentClothes.h"
#include "enemies/EnemyKind.h"
#include "enemies/StageIndex.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <array>
#include <utility>

namespace {

// Outfits each planet's enemies wear (first, last); planets past the table wear any of 0 to 9.
constexpr std::array<std::pair<int, int>, 6> kOutfitsByPlanet{{{0, 2}, {1, 3}, {2, 4}, {3, 5}, {5, 7}, {7, 9}}};
constexpr int kRareOutfit = 10;
constexpr float kSpawnShieldSeconds = 0.3f;
constexpr float kSpawnEffectSeconds = 0.5f;

// Inclusive of both ends, as the tables are written.
int RandomInt(int first, int last) { return engine::Random::Range(first, last + 1); }

} // namespace

bool EnemyController::KindKnown() const { return EnemyKind::IsKnown(typeOfEnemy); }

// Runs at each enabling, not just the first: the target is looked up anew and the death flag
// cleared, but the start-up is not repeated, since started_ stays set.
void EnemyController::OnEnable() {
    player = FighterToHunt();
    _UIGamePlay = engine::GameObject::FindWithTag("UIGamePlay");
    isdeath = false;
}

void EnemyController::Start() { EnsureStarted(); }

void EnemyController::EnsureStarted() {
    if (started_) return;
    // Set before the start-up runs, so a call to EnsureStarted from within it returns at once.
    started_ = true;
    StartUp();
}

void EnemyController::StartUp() {
    hoverY_ = transform()->position().y;
    if (!KindKnown()) engine::Log::Error("enemy \"{}\": unknown kind {}", gameObject()->name(), typeOfEnemy);
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) {
        sk->state.OnComplete([this](engine::TrackEntry& entry) { AnimationComplete(entry); });
        sk->state.OnEvent(
            [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { ActiveSkill(entry, e); });
    } else {
        engine::Log::Error("enemy kind {}: no skeleton; it will not animate", typeOfEnemy);
    }
    crrStage = ValidStage(GameManager::stage, "enemy");
    // Ten stages share a planet: stage index 42 gives planet 4.
    idMap = crrStage / 10;
    CriticalChances();

    // The witch comes in with isSkill already set; after each "attack1" she has to wait for
    // afterSkill to set it again.
    if (typeOfEnemy == EnemyKind::kWitch) isSkill = true;
    if (EnemyKind::IsBare(typeOfEnemy)) {
        InstanceEffShow();
    } else {
        RollOutfit();
        if (typeOfEnemy == EnemyKind::kKamikaze)
            Invoke("Killyourself", static_cast<float>(RandomInt(10, 12)), [this] { Killyourself(); });
    }
    // The wave set-up gives defense enemies their stats, whether it comes before or after this.
    if (!GameManager::isDefense && !GameManager::isDefenseMultiplayer && crrStage < kEndlessStage && KindKnown()) {
        SetDataEnemy();
        // Whole-number halves: stage index 15 gives 4 + 7 = 11 coins, and pet 0 makes that 11 + 5
        // = 16.
        coinDrop = 4 + crrStage / 2;
        if (GameManager::idPet == 0) coinDrop += coinDrop / 2;
    }
    typeMove = RandomInt(0, 1);
    StartTarget();
}

// A spawner lists the enemy right after its start-up: it must already know whom it fights.
void EnemyController::StartTarget() {
    if (GameManager::isDefense)
        ChangeTarget();
    else
        FindPlayer();
}

void EnemyController::CriticalChances() {
    using G = GameManager;
    // The skin's value replaces the template's percentCrit, while the pet's is added. The skin
    // must come first, or the pet's 10 would be overwritten.
    if (G::idSkin == 1 || G::idSkin == 4)
        percentCrit = static_cast<float>(Data::specialSkin.At(G::idSkin, LevelAt(G::levelSkin, G::idSkin) - 1));
    if (G::idPet == 3) percentCrit += 10.f;
    // Weapon levels are shifted by one to index their tables; the talent tables are read at the
    // level itself.
    critGun = static_cast<float>(Data::critchanceGun.At(G::idGun, LevelAt(G::levelGun, G::idGun) - 1)) + percentCrit +
              Data::TalentGun.At(1, LevelAt(G::levelTalentGun, 1));
    critWp = static_cast<float>(Data::critchanceWp.At(G::idWp, LevelAt(G::levelWeapon, G::idWp) - 1)) + percentCrit +
             Data::TalentWp.At(1, LevelAt(G::levelTalentWp, 1));
}

void EnemyController::RollOutfit() {
    if (isInstance) {
        // A replacement enemy keeps what its predecessor wore and shows no spawn effect.
        SetColor();
        Dress();
        return;
    }
    idColor = RandomInt(0, 3);
    // The rolls 97, 98 and 99 pass, so 3 in 100 wear the rare outfit, whatever the planet.
    if (RandomInt(0, 99) > 96) {
        idWear = kRareOutfit;
    } else if (idMap >= 0 && idMap < static_cast<int>(kOutfitsByPlanet.size())) {
        // Planet 4 reads {5, 7}, which gives outfit 5, 6 or 7.
        const auto [first, last] = kOutfitsByPlanet[static_cast<std::size_t>(idMap)];
        idWear = RandomInt(first, last);
    } else {
        idWear = RandomInt(0, 9);
    }
    SetColor();
    Dress();
    InstanceEffShow();
}

void EnemyController::Dress() {
    if (EnemyEquipmentClothes* clothes = GetComponent<EnemyEquipmentClothes>())
        clothes->Equipment(idWear);
    else
        engine::Log::Error("enemy kind {}: no outfit component; outfit {} not worn", typeOfEnemy, idWear);
}

// Indexes the tables without a range check of its own: StartUp calls it only for a known kind and
// a stage index below kEndlessStage.
void EnemyController::SetDataEnemy() {
    const auto kind = static_cast<std::size_t>(typeOfEnemy);
    const auto stage = static_cast<std::size_t>(crrStage);
    HealthMaxEnemy = healthAllEnemy[kind] * hesoH[stage];
    damageEnemy = static_cast<int>(damageAllEnemy[kind] * hesoD[stage]);
    // One offset serves both ranges, so enemies differ in reach while the gap between the two
    // ranges stays as the template set it.
    const float o = engine::Random::Range(-0.05f, 0.2f);
    distanceAttack += o;
    distanceAttackNone += o;
    HP = static_cast<int>(HealthMaxEnemy / 10.f);
    currentHealthMax = HealthMaxEnemy;
    const float b = engine::Random::Range(0.f, 0.4f);
    speed += b;
    crrSpeed = speed;
}

void EnemyController::SetDataEndless(float hpB, float dmgB, int numbercoin) {
    if (!KindKnown()) return;
    const auto kind = static_cast<std::size_t>(typeOfEnemy);
    crrhpB = hpB;
    crrdmgB = dmgB;
    HealthMaxEnemy = healthAllEnemy[kind] * hesoH[kEndlessFactorRow] * hpB;
    damageEnemy = static_cast<int>(damageAllEnemy[kind] * hesoD[kEndlessFactorRow] * dmgB);
    const float o = engine::Random::Range(-0.1f, 0.2f);
    distanceAttack += o;
    distanceAttackNone += o;
    const float b = engine::Random::Range(0.f, 0.4f);
    coinDrop = numbercoin;
    // Kept without the pet and talent bonuses, which are added to coinDrop alone.
    endlessCoin_ = numbercoin;
    currentHealthMax = HealthMaxEnemy;
    speed += b;
    crrSpeed = speed;
    // The talent's percentage counts on top of the pet's bonus: with numbercoin 10, pet 0 makes
    // 15, and a talent value of 20 adds 3 more, giving 18.
    if (GameManager::idPet == 0) coinDrop = numbercoin + numbercoin / 2;
    const int t = LevelAt(GameManager::levelTalentDef, 8);
    if (t > 0) coinDrop += static_cast<int>(Data::TalentDef.At(8, t) * static_cast<float>(coinDrop) / 100.f);
}

void EnemyController::SetDataDefense(float hpB, float dmgB, int countwave) {
    if (!KindKnown()) return;
    const auto kind = static_cast<std::size_t>(typeOfEnemy);
    // The factor row is the same for every wave, so within a kind only hpB and dmgB make one wave
    // harder than another, apart from the random offsets.
    ApplyDefense({healthAllEnemy[kind], hesoH[kDefenseFactorRow], damageAllEnemy[kind], hesoD[kDefenseFactorRow]}, hpB,
                 dmgB, countwave);
}

void EnemyController::ApplyDefense(const DefenseBase& base, float hpB, float dmgB, int countwave) {
    crrhpB = hpB;
    crrdmgB = dmgB;
    HealthMaxEnemy = base.health * base.healthFactor * hpB;
    // The cast drops the fraction: 7 × 1.5 × 1.25 = 13.125 becomes 13.
    damageEnemy = static_cast<int>(base.damage * base.damageFactor * dmgB);
    const float o = engine::Random::Range(-0.1f, 0.2f);
    distanceAttack += o;
    distanceAttackNone += o;
    const float b = engine::Random::Range(0.f, 0.4f);
    cWave = countwave;
    currentHealthMax = HealthMaxEnemy;
    speed += b;
    crrSpeed = speed;
}

void EnemyController::SetColor() {
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (!sk) return;
    if (idColor < 0 || idColor >= static_cast<int>(colorE.size())) {
        engine::Log::Error("enemy kind {}: no colour {}; using 0", typeOfEnemy, idColor);
        // Corrected in the field itself, not just for this call, so later reads of idColor get a
        // valid index too.
        idColor = 0;
    }
    const engine::Color c = colorE[static_cast<std::size_t>(idColor)];
    auto tint = [&](const char* slotName) {
        // A slot the skeleton lacks is skipped, which lets one list of names serve differently
        // built kinds.
        if (engine::Slot* slot = sk->skeleton.FindSlot(slotName)) slot->color = c;
    };
    for (const char* slotName : {"than", "dau", "dau2", "dau4"})
        tint(slotName);
    // The gun shield kind keeps its own colour on all the slots in this block, the witch only on
    // "dau3" and "chan2".
    if (typeOfEnemy != EnemyKind::kGunShield) {
        if (typeOfEnemy != EnemyKind::kWitch)
            for (const char* slotName : {"dau3", "chan2"})
                tint(slotName);
        for (const char* slotName : {"dau5", "chan", "chan3", "chan4"})
            tint(slotName);
    }
    for (const char* slotName : {"tay", "tay2", "tay3", "tay4"})
        tint(slotName);
}

void EnemyController::InstanceEffShow() {
    // The shield ends after 0.3 s, while the effect object stays for 0.5 s: the enemy can already
    // be hurt during the last 0.2 s of the picture.
    StartCoroutine(afterInstance(), "afterInstance");
    if (engine::GameObject* show = engine::Instantiate("Show", {}, 0.f, transform())) {
        show->transform().SetLocalPosition({0.f, 0.f, 0.f});
        engine::Destroy(show, kSpawnEffectSeconds);
    }
}

engine::Routine EnemyController::afterInstance() {
    isShield = true;
    co_await engine::Wait(kSpawnShieldSeconds);
    isShield = false;
}
