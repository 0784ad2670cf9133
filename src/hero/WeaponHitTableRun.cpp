// Running a row of the weapon hit table on a fighter.
#include "hero/WeaponHitTable.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/Data.h"
#include "state/GameManager.h"

#include <cstddef>
#include <string>

namespace {

using A = WeaponHitAction;
using K = WeaponHitAction::Kind;

// Indexes both the learned levels and the value table, so the talent must hold the same position
// in each.
constexpr std::size_t kShiverTalent = 4;

// The fighter's state when the row starts, which every condition of the row reads.
uint8_t Conditions(WeaponHitActions& fighter) {
    // Exactly one of the two bullet bits is set. One bullet, beam counter 0, no free shots, no
    // held charge and skill counter 3 give 1 + 4 + 8 + 16 = 29.
    uint8_t held = 0;
    held |= fighter.Bullets() >= 1 ? kHasBullet : kNoBullet;
    if (fighter.BeamCounter() == 0) held |= kBeamUnshown;
    if (!fighter.FreeShots()) held |= kNotPower;
    if (!fighter.ChargeHeld()) held |= kNotFocus;
    if (fighter.SkillCounter() == 0) held |= kFirstTime;
    return held;
}

// The charge gun's release: a held charge of 2 s or more fires the strongest shot the magazine
// allows; a shorter one fires five bullets a second of charge.
void ChargeRelease(WeaponHitActions& fighter) {
    // A reference to the fighter's own count: every write below changes the magazine directly.
    int& bullets = fighter.Bullets();
    // Call this once, and before ChargeTime is cleared below: taking the charge empties the latch,
    // and without a latch the value comes from crrTime.
    const float held = fighter.TakeReleasedCharge();
    if (held >= 2.f) {
        // With 12 bullets the shot is type 2 and 2 remain; with 7 it is type 1 with 7 and none
        // remain; an empty magazine fires nothing.
        if (bullets >= 10) {
            fighter.ShowBulletQL(2, 10);
            bullets -= 10;
        } else if (bullets >= 2) {
            fighter.ShowBulletQL(1, bullets);
            bullets = 0;
        } else if (bullets == 1) {
            fighter.ShowBulletQL(0, 2);
            bullets = 0;
        }
    } else {
        // The fraction is dropped: 1.3 s gives 6.5, so 6 bullets. Below 2 s the result is at most
        // 9.
        const int n = static_cast<int>(held * 5.f);
        if (bullets < n) {
            if (bullets == 1)
                fighter.ShowBulletQL(0, 2);
            else if (bullets >= 2)
                fighter.ShowBulletQL(1, bullets);
            bullets = 0;
        } else {
            fighter.ShowBulletQL(1, n);
            // With 8 bullets and n = 6, 2 remain, or all 8 during free shots.
            if (!fighter.FreeShots()) bullets -= n;
        }
    }
    // Reached on every path, even when nothing was fired, so the next charge starts from zero.
    fighter.ChargeTime() = 0.f;
    fighter.DestroyChargeEffect();
}

void Apply(const A& a, int D, int G, WeaponHitActions& fighter) {
    const int damage = WeaponHitTable::Damage(a.damage, D, G);
    // There is no default case, so a new Kind needs its own case here or its action does nothing.
    switch (a.kind) {
    case K::Sound:
        fighter.PlaySound(std::string(a.sound));
        break;
    case K::Lunge:
        fighter.DayPlayer(a.force);
        break;
    case K::Shake:
        fighter.ShakeCamera();
        break;
    case K::HitFront:
        fighter.HitEnemyBefore(a.reach, a.code, damage, a.isSkill);
        break;
    case K::HitBehind:
        fighter.HitEnemyAfter(a.reach, a.code, damage, a.isSkill);
        break;
    case K::DayEnemy:
        fighter.DayEnemy(a.reach, a.code);
        break;
    case K::ContinueCombo:
        fighter.ContinueCombo();
        break;
    case K::Dive:
        fighter.Dive();
        break;
    case K::Skill:
        fighter.WeaponSkill(a.skill, damage);
        break;
    case K::WhipBlades:
        // Reads the live counter, not the row's snapshot. The counter rises only after the choice;
        // raising it first would turn the opening throw into a recall.
        if (fighter.SkillCounter() == 0)
            fighter.WeaponSkill(WeaponSkillKind::Skill2Whip, damage);
        else
            fighter.WeaponSkill(WeaponSkillKind::Skill2WhipReturn, 0);
        ++fighter.SkillCounter();
        break;
    case K::ChargeRelease:
        ChargeRelease(fighter);
        break;
    case K::Pistol: {
        engine::Vector2 pos = a.offset;
        if (a.offsetYMax > pos.y) pos.y = engine::Random::Range(pos.y, a.offsetYMax);
        fighter.ShowBulletPistol(pos, a.shotSound);
        break;
    }
    case K::ShotGun:
        fighter.ShowBulletShotGun();
        break;
    case K::Laze:
        fighter.ShowbulletLaze(a.offset);
        break;
    case K::BulletQL:
        fighter.ShowBulletQL(a.code, a.amount);
        break;
    case K::Music:
        fighter.ShowBulletMusic();
        break;
    case K::Music2:
        fighter.ShowBulletMusic2();
        break;
    case K::Electric:
        fighter.ShowBulletElectric();
        break;
    case K::HitGun:
        fighter.HitEnemyGun(a.reach, damage);
        break;
    case K::Gun6:
        fighter.Gun6();
        break;
    case K::Hammer:
        fighter.ShowBulletHammer();
        break;
    case K::TakeBullets:
        fighter.Bullets() -= a.amount;
        break;
    case K::BeamShown:
        // Follows the beam's action in the same row. Both passed on the snapshot's count of 0; at
        // the next event the count is 1, so the beam is not shown again.
        ++fighter.BeamCounter();
        break;
    case K::ResetChargeTime:
        fighter.ChargeTime() = 0.f;
        break;
    }
}

// 32-bit products that wrap instead of overflowing, as the game's integer arithmetic does.
int Times(int value, int factor) { return static_cast<int>(static_cast<int64_t>(value) * factor); }

int ShiverDamage(int D) {
    const auto& levels = GameManager::levelTalentWp;
    // A level list too short to hold the talent counts as not learned.
    const int level = kShiverTalent < levels.size() ? levels[kShiverTalent] : 0;
    if (level < 1) return D;
    const auto& values = Data::TalentWp[kShiverTalent];
    if (static_cast<std::size_t>(level) >= values.size()) {
        engine::Log::Error("Shiver talent level {} has no value; the hit keeps its plain damage", level);
        return D;
    }
    // The value is a percentage of D: a value of 150 with D = 45 gives 67.5, cut to 67.
    return static_cast<int>(values[static_cast<std::size_t>(level)] * static_cast<float>(D) / 100.f);
}

} // namespace

void WeaponHitTable::RunRow(const WeaponHitRow& row, WeaponHitActions& fighter) {
    // D and G are read once, so all hits of a row use the same base even if an action changes the
    // fighter.
    const int D = fighter.WeaponDamage();
    const int G = fighter.GunDamage();
    const uint8_t held = Conditions(fighter);
    for (const A& action : row.actions) {
        // All required bits must be held: kHasBullet | kNotPower is 9, which passes against 29 but
        // not against 21, where free shots are on. kAlways is 0 and passes every time.
        if ((action.when & held) != action.when) continue;
        Apply(action, D, G, fighter);
        if (action.when & kFirstTime) ++fighter.SkillCounter();
    }
}

void WeaponHitTable::Run(std::string_view event, std::string_view animation, bool isGun, int idWp, int idGun,
                         WeaponHitActions& fighter) {
    if (const WeaponHitRow* row = Find(event, animation, isGun, idWp, idGun)) RunRow(*row, fighter);
}

// Multiplies before dividing to lose less: D = 5 with D3_2 gives 15 / 2 = 7, while halving first
// would give 6.
int WeaponHitTable::Damage(HitDamage damage, int D, int G) {
    switch (damage) {
    case HitDamage::None:
        return 0;
    case HitDamage::D:
        return D;
    case HitDamage::D3_2:
        return Times(D, 3) / 2;
    case HitDamage::D2_3:
        return Times(D, 2) / 3;
    case HitDamage::D7_2:
        return Times(D, 7) / 2;
    case HitDamage::D11_2:
        return Times(D, 11) / 2;
    case HitDamage::D_2:
        return D / 2;
    case HitDamage::D2:
        return Times(D, 2);
    case HitDamage::D3:
        return Times(D, 3);
    case HitDamage::D4:
        return Times(D, 4);
    case HitDamage::Shiver:
        return ShiverDamage(D);
    case HitDamage::G:
        return G;
    case HitDamage::G3_2:
        return Times(G, 3) / 2;
    }
    return 0;
}
