// Start-up of the hero: stats, the two skeletons, the displays and the timers that run for the scene.
#include "hero/PlayerController.h"
#include "hero/BulletGauge.h"

#include "hero/SkillLongSword.h"
#include "hero/SpecialPlayer.h"
#include "hero/TutorialPointer.h"
#include "hero/ZodiacPowers.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"
#include "state/WeaponKind.h"

#include <string>

void PlayerController::Start() {
    idWp = GameManager::idWp;
    idGun = GameManager::idGun;
    StartFighter();
}

void PlayerController::StartFighter() {
    countSkillSword1 = 0;
    // The punch has two skills.
    if (idWp == WeaponKind::kPunch && allSkill[2]) allSkill[2]->SetActive(false);

    // The order matters: SetskeletonData reads the loadout's attack speeds, and OnPlayer can bind
    // just a skeleton that SetskeletonData has already made.
    SetDataPlayer();
    SetskeletonData();
    OnPlayer();
    SettextHP();
    SettextLevel();

    countBullet = static_cast<int>(maxBulletGun);
    // A gun id outside the table falls back to the first gun's time.
    const float c = idGun >= 0 && idGun < static_cast<int>(timeCdgun.size())
                        ? timeCdgun[static_cast<std::size_t>(idGun)]
                        : timeCdgun[0];
    const int reload = LevelAt(GameManager::levelTalentGun, 2);
    const float p = Data::TalentGun.At(2, reload);
    // The talent shortens the time per bullet by its percentage: 1.5 s with 20 gives 1.5 + 30 /
    // -100 = 1.2 s.
    cdGun = c + c * p / -100.f;
    const int feast = LevelAt(GameManager::levelTalentGun, 5);
    // A share of the maximum health, cut to a whole number: 3 percent of 1250 gives 37.
    hpEnemyDie = static_cast<int>(currentHealth * Data::TalentGun.At(5, feast) / 100.f);
    const int recovery = LevelAt(GameManager::levelTalentDef, 1);
    if (recovery >= 1) {
        cdHP = static_cast<int>(currentHealth * Data::TalentDef.At(1, recovery) / 100.f);
        cooldownHPtalent();
    }
    // The first refill comes after one second whatever the gun; from then on TinhBullet sets its
    // own next call by cdGun.
    Invoke("TinhBullet", 1.f, [this] { TinhBullet(); });
    if (!GameManager::isArena && !GameManager::isDefenseMultiplayer && GameManager::Tutorial == 0) tutorial1();
    // The Lion's and the Power's time.
    if (GameManager::idZodiac == 0 || GameManager::idZodiac == 3) timeS = loadoutStats.signTime;
    // Set last, so an OnEnable that comes before the start does not look for skeletons that are
    // not there yet.
    started_ = true;
}

void PlayerController::OnEnable() {
    // A hero switched off and on again gets its skeleton callbacks back, or its actions could never end.
    if (started_) OnPlayer();
}

void PlayerController::OnDisable() { DisPlayer(); }

void PlayerController::SetskeletonData() {
    engine::Transform* self = transform();
    // Makes a skeleton as a child at the hero's origin with scale one. A path that yields no
    // object gives null, which leaves the slot empty, so the uses below test it.
    const auto make = [self](const std::string& path) -> engine::GameObject* {
        engine::GameObject* child = engine::Instantiate(path);
        if (!child) return nullptr;
        child->transform().SetParent(self, false);
        child->transform().SetLocalPosition({});
        child->transform().SetLocalScale(engine::Vector3::one());
        return child;
    };
    playerchild[0] = make("Wp/" + std::to_string(idWp));
    playerchild[1] = make("Gun/" + std::to_string(idGun));

    // The loadout gives percentages and the skeleton takes a factor: 120 becomes a time scale of
    // 1.2.
    atkSpeedWp = crrAtkSpeedWp = loadoutStats.atkSpeedWp / 100.f;
    atkSpeedGun = crrAtkSpeedGun = loadoutStats.atkSpeedGun / 100.f;
    if (engine::SkeletonAnimation* melee = MeleeSkeleton()) melee->timeScale = crrAtkSpeedWp;
    if (engine::SkeletonAnimation* gun = GunSkeleton()) gun->timeScale = crrAtkSpeedGun;
    // The hero starts with the melee weapon out. OnPlayer binds to the active child, so the gun
    // has to be hidden before it runs.
    if (playerchild[1]) playerchild[1]->SetActive(false);

    if (idWp != WeaponKind::kPunch && playerchild[0]) {
        if (SpecialPlayer* sp = playerchild[0]->GetComponent<SpecialPlayer>()) {
            // The two full-weapon effects are shown at exactly level 25.
            if (LevelAt(GameManager::levelWeapon, idWp) == 25) {
                if (sp->EffFullWeapon1) sp->EffFullWeapon1->SetActive(true);
                if (sp->EffFullWeapon2) sp->EffFullWeapon2->SetActive(true);
            }
            if (WeaponKind::HasSpecial(idWp)) special = sp->special;
        }
    }
    if (idWp == WeaponKind::kLongSword && lsword) {
        lsword->transform().SetParent(self, false);
        lsword->transform().SetLocalPosition({0.f, 0.5f, 0.f});
        // Ready before the first summons, so that its "start2" plays on the skeleton the sword keeps.
        if (auto* sword = lsword->GetComponent<SkillLongSword>()) sword->Prepare();
    }
}

engine::SkeletonAnimation* PlayerController::MeleeSkeleton() const {
    return playerchild[0] ? playerchild[0]->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

engine::SkeletonAnimation* PlayerController::GunSkeleton() const {
    return playerchild[1] ? playerchild[1]->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

// Moves the callbacks to the skeleton that is out. The old binding goes first, so a hidden
// skeleton cannot end or drive an action. If both children are active the melee one wins, and if
// neither is, the hero is left without a bound skeleton.
void PlayerController::OnPlayer() {
    DisPlayer();
    engine::SkeletonAnimation* sk = nullptr;
    for (const Object& child : playerchild)
        if (child && child->activeInHierarchy() && !sk) sk = child->GetComponent<engine::SkeletonAnimation>();
    skeletonAnimationHead = sk;
    if (!sk) return;
    hooks_.Bind(
        *sk, [this](engine::TrackEntry& entry) { AnimationComplete(entry.animationName()); },
        [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { ActiveSkill(entry, e); });
}

void PlayerController::DisPlayer() { hooks_.Unbind(); }

void PlayerController::SettextHP() {
    if (textmeshHP) textmeshHP->SetText(std::to_string(GameManager::totalHP));
}

void PlayerController::SettextLevel() {
    if (textMeshlevelPlayer) textMeshlevelPlayer->SetText(std::to_string(GameManager::levelPlayer));
}

void PlayerController::tutorial1() {
    engine::GameObject* pointer = engine::Instantiate("Tutorial");
    if (!pointer) return;
    tu = pointer;
    if (btnAtk) {
        pointer->transform().SetParent(&btnAtk->transform(), false);
        pointer->transform().SetLocalPosition({});
    }
    // The pointer hangs on the attack button but keeps the hero as its target.
    if (TutorialPointer* hand = pointer->GetComponent<TutorialPointer>()) hand->_target = gameObject();
}

void PlayerController::cooldownHPtalent() {
    // The doubled tick of the "hpunder20" talent: while health is below its percentage of the maximum.
    const int under = LevelAt(GameManager::levelTalentDef, 4);
    // With a maximum of 1000 and a talent value of 20, a tick of 15 becomes 30 while health is
    // below 200.
    const bool low = under >= 1 && HealthMaxPlayer < currentHealth * Data::TalentDef.At(4, under) / 100.f;
    buffHP(static_cast<float>(low ? 2 * cdHP : cdHP));
    // The tick renews itself for as long as the hero exists; after death buffHP turns the healing
    // away.
    Invoke("cooldownHPtalent", 1.f, [this] { cooldownHPtalent(); });
}

void PlayerController::buffHP(float HP) {
    if (isDeath) return;
    HealthMaxPlayer += HP;
    if (HealthMaxPlayer < currentHealth) {
        if (clipHealth) {
            engine::ClipRect r = clipHealth->clipRect();
            // The bar is full at x 0 and healing raises x, so lost health shows as a negative x. A
            // heal of 50 out of 1000 moves it by 0.05. The step is relative, so the bar has to be
            // in line with the health beforehand.
            clipHealth->SetClipRect(r.x + HP / currentHealth, 0.f, 1.f, 1.f);
        }
    } else {
        // Healing beyond the maximum is lost, and the bar is set outright, which also removes any
        // rounding left by the small steps.
        HealthMaxPlayer = currentHealth;
        if (clipHealth) clipHealth->SetClipRect(0.f, 0.f, 1.f, 1.f);
    }
    // The state ends once health is back to a fifth of the maximum, 200 of 1000.
    if (HealthMaxPlayer >= currentHealth / 5.f) GameManager::isCrazy = false;
}

void PlayerController::SetCrrAttackSpeed() { ZodiacPowers::SetCrrAttackSpeed(*this); }

void PlayerController::TinhBullet() {
    if (static_cast<float>(countBullet) < maxBulletGun) ++countBullet;
    Checkbangdan();
    // The timer keeps running with a full magazine, so the first refill after a shot can come at
    // any point within cdGun.
    Invoke("TinhBullet", cdGun, [this] { TinhBullet(); });
}

void PlayerController::Checkbangdan() {
    const int lit = BulletGauge::Lit(countBullet, maxBulletGun);
    // The lamps light from slot 0 upward. Slots the scene left empty are passed over.
    for (int i = 0; i < 16; ++i)
        if (bulletGunAll[static_cast<std::size_t>(i)]) bulletGunAll[static_cast<std::size_t>(i)]->SetActive(i < lit);
}
