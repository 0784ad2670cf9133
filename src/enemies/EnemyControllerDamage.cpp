// Damage taken: which hits can hurt this kind, when a hit rolls, and the damage formula that turns the attacker's
// bonuses on by this enemy's state (its first hit, its health, its kind), the health bar, the floating number and the
// splash. Game arithmetic is 32-bit and truncates toward zero; a product too large for it stops at the int range
// instead of wrapping, so a strong hit never heals.
#include "enemies/EnemyController.h"

#include "combat/HitRoll.h"
#include "combat/HitSource.h"
#include "combat/PlayerHit.h"
#include "combat/TextmeshBlood.h"
#include "enemies/EnemyKind.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/ui/ClippedSprite.h"
#include "shell/AudioController.h"

#include <cstdint>
#include <limits>

namespace {

using namespace EnemyKind;

constexpr int kIndirect = Hit::kIndirect;
constexpr int kSoloFirst = 160, kSoloLast = 175;
constexpr float kSplashTime = 0.5f;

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

} // namespace

void EnemyController::Hit_Player(int damage, int wayMove, bool isG, bool isSkill) {
    Hit_Player(PlayerHit(damage, wayMove, isG, isSkill));
}

HitSource* EnemyController::Opponent(const Hit& hit) const {
    if (hit.by) return hit.by;
    engine::GameObject* go = player.get();
    return go ? go->GetComponent<HitSource>() : nullptr;
}

void EnemyController::randomCrit(const Hit& hit) {
    const HitRoll roll = RollHit(hit, critWp, critGun);
    isHS = roll.headshot;
    havecrit = roll.critical;
}

void EnemyController::Hit_Player(const Hit& hit) {
    const bool isG = hit.isGun;
    // Nothing reaches an enemy before its start-up has given it health and a hero.
    if (!started_) return;
    if (!isShield && !isInstance) {
        isGun = isG;
        if (hit.wayMove < Hit::kFirstRolled) randomCrit(hit);
        const bool indirect = hit.wayMove == kIndirect;
        if (GunBlockedOnStage()) {
            if (isG) {
                if (!isdeath) InstanceShield(0.6f, 0.7f, 0.f);
            } else if (typeOfEnemy != kFloater || indirect || isDown) {
                Showblood(hit);
            }
        } else {
            switch (typeOfEnemy) {
            case kShieldCarrier:
                if (!isG) {
                    Showblood(hit);
                } else if (!isdeath) {
                    InstanceShield(0.6f, 0.5f, 0.f);
                    if (AudioController* audio = AudioController::Instance()) audio->SoundShield();
                }
                break;
            case kGunShield:
            case kBareGunShield:
                if (indirect || !isG) Showblood(hit);
                break;
            case kHoverShooter:
                if (indirect || isG) Showblood(hit);
                break;
            case kReflector:
                Showblood(hit);
                if (!indirect && !hit.isSkill && !isG && (!isdeath || ReflectsWhenDead()))
                    if (HitSource* source = Opponent(hit)) source->ReturnDamage(hit.damage);
                break;
            case kFloater:
                if (indirect || isDown) Showblood(hit);
                break;
            default:
                Showblood(hit);
                break;
            }
        }
    }
    // Also after a blocked hit: whatever brought the health down, the enemy dies once.
    if (HealthMaxEnemy <= 0.f && !isdeath) HealthGone(hit.isSkill);
}

bool EnemyController::GunBlockedOnStage() const { return crrStage >= kSoloFirst && crrStage <= kSoloLast; }

void EnemyController::Showblood(const Hit& hit) {
    const HitBonuses& bonus = hit.bonuses;
    int a = Truncate(engine::Random::Range(0.8f, 1.f) * static_cast<float>(hit.damage));
    if (bonus.battleTrance && isGun) a = AddPercent(a, *bonus.battleTrance);
    if (bonus.doubleEdged && !isGun) a = AddPercent(a, *bonus.doubleEdged);
    if (countHit == 0 && bonus.freshBlood && !isGun) {
        a = AddPercent(a, *bonus.freshBlood);
        ++countHit;
    }
    if (HealthMaxEnemy <= currentHealthMax * 2.f / 5.f && !isGun) a = AddPercent(a, bonus.merciless);
    if (bonus.assasin) a = AddPercent(a, *bonus.assasin);
    HitSource* source = Opponent(hit);
    if (isHS) {
        a = Saturate(int64_t{a} * 2);
    } else {
        if (havecrit) a = ThreeHalves(a);
        // The hit that opens the window does not profit from it: the bonus above was read first.
        if (bonus.opensCritWindow && source) source->OpenCritWindow();
    }
    int b = a;
    if (bonus.doubleDamage) b = ThreeHalves(b);
    if (bonus.lion) b = AddPercent(b, *bonus.lion);
    if (bonus.combo >= 1) b = Saturate(int64_t{b} + int64_t{b} * bonus.combo / 20);
    // Savagery multiplies: its table holds factors, not percentages.
    if (TakesSavagery(typeOfEnemy) && isGun)
        b = Saturate(int64_t{b} + Truncate(bonus.savagery * static_cast<float>(b)));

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
    if (hit.wayMove != kIndirect && source) source->CountCombo();

    const float splashX = engine::Random::Range(-0.1f, 0.1f);
    const float splashY = engine::Random::Range(0.5f, 1.f);
    if (bloodforce)
        if (engine::GameObject* splash = engine::Instantiate(bloodforce, {at.x + splashX, at.y + splashY, 0.f})) {
            if (MirrorsSplash() && source && at.x < source->SourceX())
                splash->transform().SetLocalScale({-0.3f, 0.3f, 0.3f});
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
