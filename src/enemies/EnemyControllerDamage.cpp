// Damage taken: which hits can hurt this kind, the critical and headshot roll, the damage formula with the
// hero's talents, zodiac sign, pickup and combo tier, the health bar, the floating number and the splash.
// Game arithmetic is 32-bit and truncates toward zero; a product too large for it stops at the int range
// instead of wrapping, so a strong hit never heals.
#include "enemies/EnemyController.h"

#include "enemies/EnemyKind.h"
#include "hero/HeroCombat.h"
#include "hero/HeroHitScans.h"
#include "hero/PlayerController.h"
#include "hero/TextmeshBlood.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/ui/ClippedSprite.h"
#include "shell/AudioController.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <cstdint>
#include <limits>

namespace {

using G = GameManager;
using namespace EnemyKind;

constexpr int kIndirect = 20;
constexpr int kFirstRolled = 10; // codes from here on keep the last roll
constexpr int kSoloFirst = 160, kSoloLast = 175;
constexpr float kSplashTime = 0.5f;

// Weapon and gun talent rows.
constexpr int kHeadshot = 3, kSavagery = 4, kBattleTrance = 7;
constexpr int kDoubleEdged = 3, kFreshBlood = 5, kMerciless = 6, kAssasin = 7;

int Saturate(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Truncation toward zero of a single-precision value, held to the int range.
int Truncate(float v) {
    if (v >= 2147483648.f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// x += truncate(percent × x / 100), the product divided in single precision.
int AddPercent(int x, float percent) {
    return Saturate(int64_t{x} + Truncate(percent * static_cast<float>(x) / 100.f));
}

int ThreeHalves(int x) { return Saturate(int64_t{x} * 3 / 2); }

int WpLevel(int row) { return LevelAt(G::levelTalentWp, row); }
int GunLevel(int row) { return LevelAt(G::levelTalentGun, row); }
float WpTalent(int row) { return Data::TalentWp.At(row, WpLevel(row)); }
float GunTalent(int row) { return Data::TalentGun.At(row, GunLevel(row)); }

PlayerController* HeroOf(const EnemyController& enemy) {
    engine::GameObject* go = enemy.player.get();
    return go ? go->GetComponent<PlayerController>() : nullptr;
}

} // namespace

void EnemyController::randomCrit() {
    isHS = false;
    havecrit = false;
    const int r = engine::Random::Range(0, 100);
    float chance = critWp;
    if (isGun) {
        const int h = engine::Random::Range(0, 100);
        if (GunTalent(kHeadshot) > static_cast<float>(h)) {
            isHS = true;
            return;
        }
        chance = critGun;
    }
    if (chance > static_cast<float>(r)) havecrit = true;
}

void EnemyController::Hit_Player(int damage, int wayMove, bool isG, bool isSkill) {
    // Nothing reaches an enemy before its start-up has given it health and a hero.
    if (!started_) return;
    if (!isShield && !isInstance) {
        isGun = isG;
        if (wayMove < kFirstRolled) randomCrit();
        const bool indirect = wayMove == kIndirect;
        const bool soloStage = crrStage >= kSoloFirst && crrStage <= kSoloLast;
        if (soloStage) {
            if (isG) {
                if (!isdeath) InstanceShield(0.6f, 0.7f, 0.f);
            } else if (typeOfEnemy != kFloater) {
                Showblood(damage, wayMove);
            } else if (indirect) {
                Showblood(damage, kIndirect);
            } else if (isDown) {
                Showblood(damage, wayMove);
            }
        } else {
            switch (typeOfEnemy) {
            case kShieldCarrier:
                if (!isG) {
                    Showblood(damage, wayMove);
                } else if (!isdeath) {
                    InstanceShield(0.6f, 0.5f, 0.f);
                    if (AudioController* audio = AudioController::Instance()) audio->SoundShield();
                }
                break;
            case kGunShield:
            case kBareGunShield:
                if (indirect)
                    Showblood(damage, kIndirect);
                else if (!isG)
                    Showblood(damage, wayMove);
                break;
            case kHoverShooter:
                if (indirect)
                    Showblood(damage, kIndirect);
                else if (isG)
                    Showblood(damage, wayMove);
                break;
            case kReflector:
                Showblood(damage, wayMove);
                if (!indirect && !isSkill && !isG && !isdeath)
                    if (PlayerController* hero = HeroOf(*this)) hero->ReturnDamage(damage);
                break;
            case kFloater:
                if (indirect)
                    Showblood(damage, kIndirect);
                else if (isDown)
                    Showblood(damage, wayMove);
                break;
            default:
                Showblood(damage, wayMove);
                break;
            }
        }
    }
    // Also after a blocked hit: whatever brought the health down, the enemy dies once.
    if (HealthMaxEnemy <= 0.f && !isdeath) Die(isSkill);
}

void EnemyController::Showblood(int dmg, int way) {
    int a = Truncate(engine::Random::Range(0.8f, 1.f) * static_cast<float>(dmg));
    if (G::isCrazy && isGun) a = AddPercent(a, GunTalent(kBattleTrance));
    if (WpLevel(kDoubleEdged) >= 1 && !isGun) a = AddPercent(a, WpTalent(kDoubleEdged));
    if (countHit == 0 && WpLevel(kFreshBlood) >= 1 && !isGun) {
        a = AddPercent(a, WpTalent(kFreshBlood));
        ++countHit;
    }
    if (HealthMaxEnemy <= currentHealthMax * 2.f / 5.f && !isGun) a = AddPercent(a, WpTalent(kMerciless));
    if (G::isCR) a = AddPercent(a, WpTalent(kAssasin));
    PlayerController* hero = HeroOf(*this);
    if (isHS) {
        a = Saturate(int64_t{a} * 2);
    } else {
        if (havecrit) a = ThreeHalves(a);
        // The hit that opens the window does not profit from it: the bonus above was read first.
        if (WpLevel(kAssasin) >= 1 && hero) HeroHitScans::DmgAfterCrit(*hero);
    }
    int b = a;
    if (G::isDmg) b = ThreeHalves(b);
    if (G::isLion) b = AddPercent(b, Data::Constellation.At(0, LevelAt(G::levelZodiac, 0)));
    if (G::numberDmgCombo >= 1) b = Saturate(int64_t{b} + int64_t{b} * G::numberDmgCombo / 20);
    // Savagery multiplies: its table holds factors, not percentages.
    if (TakesSavagery(typeOfEnemy) && isGun)
        b = Saturate(int64_t{b} + Truncate(GunTalent(kSavagery) * static_cast<float>(b)));

    HealthMaxEnemy -= static_cast<float>(b);
    if (engine::ClippedSprite* bar = ClipHealthEnemy.get(); bar && currentHealthMax > 0.f)
        bar->SetClipRect(bar->clipRect().x + static_cast<float>(b) / currentHealthMax, 0.f, 1.f, 1.f);
    if (isdeath) return;

    const engine::Vector3 at = transform()->position();
    const float numberX = engine::Random::Range(-0.3f, 0.3f);
    const float numberY = engine::Random::Range(1.8f, 2.8f);
    if (Template number = havecrit ? bloodCrit : blood)
        if (engine::GameObject* go = engine::Instantiate(number, {at.x + numberX, at.y + numberY, 0.f}))
            if (auto* text = go->GetComponent<TextmeshBlood>()) text->blood = b;
    if (way != kIndirect && hero) HeroCombat::InstanceCombo(hero->combo.get());

    const float splashX = engine::Random::Range(-0.1f, 0.1f);
    const float splashY = engine::Random::Range(0.5f, 1.f);
    if (bloodforce)
        if (engine::GameObject* splash = engine::Instantiate(bloodforce, {at.x + splashX, at.y + splashY, 0.f})) {
            if (hero && at.x < hero->transform()->position().x) splash->transform().SetLocalScale({-0.3f, 0.3f, 0.3f});
            engine::Destroy(splash, kSplashTime);
        }
    // The kamikaze run starts once, and never on the hit that kills.
    if (typeOfEnemy == kKamikaze && !isKillyourself && HealthMaxEnemy > 0.f &&
        HealthMaxEnemy <= currentHealthMax * 60.f / 100.f)
        Killyourself();
}

void EnemyController::InstanceShield(float x, float y, float /*z*/) {
    const engine::Vector3 at = transform()->position();
    const engine::GameObject* hero = player.get();
    const bool heroLeft = hero && hero->transform().position().x < at.x;
    engine::GameObject* spark = engine::Instantiate("shield", {at.x + (heroLeft ? -x : x), at.y + y, at.z});
    if (spark && heroLeft) spark->transform().SetLocalScale({-1.f, 1.f, 1.f});
}
