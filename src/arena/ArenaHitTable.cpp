// One row per line, in lookup order: within a key the rows of named animations come first.
#include "arena/ArenaHitTable.h"

#include "state/GunKind.h"
#include "state/WeaponKind.h"

namespace {

using A = WeaponHitAction;
using K = WeaponHitAction::Kind;
using S = WeaponHitRow::Stance;
// Stands in the weapon column of rows that are not tied to one weapon. Such a row has to come
// after the rows it should yield to: "attack3" lists the punch row, with its sound, before the
// wildcard row.
constexpr int kAny = WeaponHitRow::kAnyId;

using namespace WeaponKind;
using namespace GunKind;

// For kinds that need no parameters. The designated initializer leaves the other members at their
// defaults, so an action carries no condition until If adds one.
A Do(K kind) { return {.kind = kind}; }
// The action keeps a view of the name, not a copy. The tables pass string literals, which live as
// long as the program; a name built at run time would leave the static rows pointing at freed
// text.
A Sound(std::string_view effect) { return {.kind = K::Sound, .sound = effect}; }
// The arena's scans read neither the hit code nor the skill flag.
A F(float r, HitDamage m) { return {.kind = K::HitFront, .reach = r, .damage = m}; }
// Front and rear are separate scans, so a strike on both sides needs one of each: the nunchaku's
// "skill1" lists F(2, D) and B(2, D). "attack3" has the rear scan alone.
A B(float r, HitDamage m) { return {.kind = K::HitBehind, .reach = r, .damage = m}; }
// The sign matters. The shuriken's footstep passes -150, the opposite way from the positive forces
// of the other rows, such as 450 for the double blade's footstep.
A Lunge(float l) { return {.kind = K::Lunge, .force = l}; }
A Shake() { return Do(K::Shake); }
// The two numbers become the shot's offset and differ by weapon: the pistol uses (0.8, 0.8), the
// MP5 and the sniper rifle (0.8, 0.65). The gun form's "attack1" uses (0.8, 0.9) for any weapon.
A Pistol(float x, float y, bool silent) { return {.kind = K::Pistol, .shotSound = silent, .offset = {x, y}}; }
// Puts a condition on one action instead of the whole row, so a single row can hold both branches
// of a choice. The mega buster's "attack" has an error sound under kNoBullet and a bullet under
// kHasBullet, and the ammunition state decides between them.
A If(uint8_t when, A a) {
    // Bits are added to those already set, so nested calls combine their conditions. The action
    // came in by value, so only this copy changes. If(kHasBullet | kNotPower, Take(1)) gives an
    // action carrying both bits.
    a.when |= when;
    return a;
}
// Reuses the general members: type goes into code and hs into amount. RM(0, 2) therefore stores
// code 0 and amount 2, and amount has to be read together with kind, since Take uses it for a
// bullet count.
A RM(int type, int hs) { return {.kind = K::BulletQL, .code = type, .amount = hs}; }
// Does not check the ammunition itself; the rows wrap it in If with kHasBullet.
A Take(int n) { return {.kind = K::TakeBullets, .amount = n}; }
// Names only the skill. Damage scans, sounds and shakes that go with it are separate actions in
// the same row, as in the giant sword's "attackS", which also has F(3, D3).
A Skill(WeaponSkillKind skill) { return {.kind = K::Skill, .skill = skill}; }

// Each row gives an event, a stance, a weapon, an animation and the actions to run. Order carries
// meaning: a sword "attack" in "skill1" must meet its named row, Lunge(70) and F(2, D_2), before
// the unnamed sword row with F(2, D), or the special strike would be lost. The "jumpatt1" row goes
// ahead of the melee weapons' own "attack" rows for the same reason, so an air attack dives and
// scans 1.6 ahead with any of them. Put a new named row above the unnamed row of its key.
std::vector<WeaponHitRow> BuildRows() {
    using enum HitDamage;
    constexpr bool silent = true, sounding = false;
    // clang-format off
    return {
        {"chuyen", S::Any, kAny, "", {Do(K::ContinueCombo)}},
        {"down", S::Any, kAny, "", {Do(K::Dive)}},
        {"attack3", S::Any, kPunch, "", {Sound("SoundNoneAtk"), B(1.5f, D)}},
        {"attack3", S::Any, kAny, "", {B(1.5f, D)}},
        {"attackS", S::Gun, kMegaBuster, "", {Do(K::ChargeRelease)}},
        // "attackS" in the melee form: the skill objects.
        {"attackS", S::Melee, kDoubleBlade, "", {Skill(WeaponSkillKind::ShowSkill2Double), Shake()}},
        {"attackS", S::Melee, kShuriken, "", {Sound("SoundXoayRange"), Skill(WeaponSkillKind::ShowSkill3Xoay)}},
        {"attackS", S::Melee, kGiantSword, "", {Sound("SoundCloudSkill3"), F(3.f, D3), Skill(WeaponSkillKind::ShowSkill3Cloud), Shake()}},
        {"attackS", S::Melee, kShieldAndSword, "", {Sound("SoundPaladinSkill1"), Skill(WeaponSkillKind::ShowSkill1SwordAndShield), F(1.6f, D), Shake()}},

        // "attack" in the gun form.
        {"attack", S::Gun, kPistol, "", {Pistol(0.8f, 0.8f, sounding)}},
        {"attack", S::Gun, kMp5, "", {Pistol(0.8f, 0.65f, sounding)}},
        {"attack", S::Gun, kSniperRifle, "", {Pistol(0.8f, 0.65f, sounding)}},
        {"attack", S::Gun, kShotgun, "", {Do(K::ShotGun)}},
        {"attack", S::Gun, kLaser, "", {{.kind = K::Laze, .offset = {0.5f, 0.55f}}}},
        {"attack", S::Gun, kMegaBuster, "", {If(kNoBullet, Sound("SoundErrorGun")), If(kHasBullet, RM(0, 2)),
                                             If(kHasBullet | kNotPower, Take(1)), If(kNotFocus, Do(K::ResetChargeTime))}},
        {"attack", S::Gun, kGuitar, "attack1", {If(kHasBullet, Sound("SoundGunMusic1")), If(kHasBullet, Do(K::Music)),
                                                If(kHasBullet | kNotPower, Take(1))}},
        {"attack", S::Gun, kGuitar, "", {If(kNoBullet, Do(K::Gun6)), If(kHasBullet, {.kind = K::HitGun, .reach = 5.f, .damage = G}),
                                         If(kHasBullet | kBeamUnshown, Do(K::Music2)),
                                         If(kHasBullet | kBeamUnshown, Do(K::BeamShown)), If(kHasBullet, Take(1))}},
        {"attack1", S::Gun, kAny, "", {Pistol(0.8f, 0.9f, silent)}},

        // "attack" in the melee form; the air attack dives first, whatever the weapon.
        {"attack", S::Melee, kAny, "jumpatt1", {Do(K::Dive), F(1.6f, D)}},
        {"attack", S::Melee, kPunch, "skill2", {Sound("SoundNoneSkill1"), F(1.6f, D3_2)}},
        {"attack", S::Melee, kPunch, "skill1", {Sound("SoundNoneSkill1"), F(2.4f, D2_3)}},
        {"attack", S::Melee, kPunch, "", {Sound("SoundNoneAtk"), F(1.5f, D)}},
        {"attack", S::Melee, kNunchaku, "skill2", {Sound("SoundNunAtk"), F(1.8f, D3_2)}},
        {"attack", S::Melee, kNunchaku, "skill3", {Sound("SoundNunAtk"), Shake(), F(1.8f, D4)}},
        {"attack", S::Melee, kNunchaku, "skill1", {Sound("SoundNunAtk"), F(2.f, D), B(2.f, D)}},
        {"attack", S::Melee, kNunchaku, "", {Sound("SoundNunAtk"), F(1.6f, D)}},
        {"attack", S::Melee, kSword, "skill1", {Sound("SoundSwordAtk"), Lunge(70.f), F(2.f, D_2)}},
        {"attack", S::Melee, kSword, "", {Sound("SoundSwordAtk"), F(2.f, D)}},
        {"attack", S::Melee, kDoubleBlade, "skill1", {Sound("SoundSwordAtk"), F(4.f, D3_2)}},
        {"attack", S::Melee, kDoubleBlade, "skill3", {F(1.8f, D3_2)}},
        {"attack", S::Melee, kDoubleBlade, "", {Sound("SoundSwordAtk"), F(1.8f, D)}},
        {"attack", S::Melee, kShuriken, "attack4", {Sound("SoundXoayRange"), F(4.5f, D)}},
        {"attack", S::Melee, kShuriken, "skill1", {Sound("SoundXoayAtk"), If(kFirstTime, {.kind = K::DayEnemy, .reach = 2.5f}), F(3.1f, D)}},
        {"attack", S::Melee, kShuriken, "skill2", {Sound("SoundXoayAtk"), If(kFirstTime, Lunge(500.f)), F(2.2f, D)}},
        {"attack", S::Melee, kShuriken, "", {Sound("SoundXoayAtk"), F(1.6f, D)}},
        {"attack", S::Melee, kGiantSword, "skill2", {Sound("SoundCloudAtk"), Lunge(90.f), F(2.4f, D_2), B(2.4f, D_2)}},
        {"attack", S::Melee, kGiantSword, "", {Sound("SoundCloudAtk"), F(2.f, D)}},
        {"attack", S::Melee, kShieldAndSword, "skill3", {Skill(WeaponSkillKind::ShieldSpecial)}},
        {"attack", S::Melee, kShieldAndSword, "skill2", {F(4.f, D)}},
        {"attack", S::Melee, kShieldAndSword, "", {Sound("SoundPaladinAtk"), F(2.2f, D)}},

        {"attack1", S::Melee, kPunch, "skill2", {Sound("SoundNoneSkill1"), F(1.6f, D)}},
        {"attack1", S::Melee, kPunch, "", {Sound("SoundNoneAtk"), F(1.5f, D)}},
        {"attack1", S::Melee, kNunchaku, "skill2", {Sound("SoundNunAtk"), F(1.8f, D)}},
        {"attack1", S::Melee, kNunchaku, "", {Sound("SoundNunAtk")}},
        {"attack1", S::Melee, kSword, "", {Sound("SoundSwordAtk"), F(2.f, D)}},
        {"attack1", S::Melee, kDoubleBlade, "", {Sound("SoundSwordAtk"), F(1.8f, D)}},
        {"attack1", S::Melee, kShuriken, "", {Sound("SoundXoayAtk"), F(1.6f, D)}},
        {"attack1", S::Melee, kGiantSword, "skill1", {Sound("SoundCloudAtk"), F(2.f, D3_2)}},
        {"attack1", S::Melee, kGiantSword, "", {Sound("SoundCloudAtk"), F(2.f, D)}},
        {"attack1", S::Melee, kShieldAndSword, "", {Sound("SoundPaladinAtk"), F(2.4f, D)}},

        // "attack2", whatever the form.
        {"attack2", S::Any, kPunch, "skill1", {Sound("SoundNoneSkill1"), F(2.f, D)}},
        {"attack2", S::Any, kPunch, "skill2", {Sound("SoundNoneSkill1"), F(1.5f, D)}},
        {"attack2", S::Any, kPunch, "", {Sound("SoundNoneAtk"), F(1.5f, D)}},
        {"attack2", S::Any, kNunchaku, "skill3", {Sound("SoundNunAtk"), F(2.f, D4)}},
        {"attack2", S::Any, kNunchaku, "skill1", {Sound("SoundNunAtk"), F(2.f, D), B(2.f, D)}},
        {"attack2", S::Any, kNunchaku, "skill2", {Sound("SoundNunAtk"), F(2.f, D2)}},
        {"attack2", S::Any, kNunchaku, "", {Sound("SoundNunAtk"), F(1.8f, D)}},
        {"attack2", S::Any, kSword, "skill2", {Sound("SoundSwordSkill2"), F(4.2f, D7_2)}},
        {"attack2", S::Any, kSword, "skill3", {Sound("SoundSwordSkill3"), F(6.f, D11_2)}},
        {"attack2", S::Any, kSword, "skill1", {Sound("SoundSwordAtk"), F(2.f, D_2)}},
        {"attack2", S::Any, kSword, "", {Sound("SoundSwordAtk"), F(2.f, D)}},
        {"attack2", S::Any, kDoubleBlade, "skill3", {Sound("SoundSwordAtk"), F(1.8f, D3_2)}},
        {"attack2", S::Any, kDoubleBlade, "skill1", {Sound("SoundSwordSkill2"), F(3.5f, D3_2)}},
        {"attack2", S::Any, kDoubleBlade, "", {Sound("SoundSwordAtk"), F(1.8f, D)}},
        {"attack2", S::Any, kShuriken, "skill1", {Sound("SoundXoayAtk"), F(3.1f, D3_2)}},
        {"attack2", S::Any, kShuriken, "skill2", {Sound("SoundXoayAtk"), F(2.f, D3_2)}},
        {"attack2", S::Any, kShuriken, "", {Sound("SoundXoayAtk"), F(1.6f, D)}},
        {"attack2", S::Any, kGiantSword, "skill1", {Sound("SoundCloudSkill3"), F(5.f, D2), Shake()}},
        {"attack2", S::Any, kGiantSword, "skill2", {Sound("SoundCloudAtk"), F(2.5f, D3_2)}},
        {"attack2", S::Any, kGiantSword, "", {Sound("SoundCloudAtk"), Shake(), F(2.f, D)}},
        {"attack2", S::Any, kShieldAndSword, "skill2", {F(4.f, D)}},
        {"attack2", S::Any, kShieldAndSword, "", {Sound("SoundPaladin5"), Shake(), F(2.8f, D)}},

        // The footsteps' lunges.
        {"footstep", S::Any, kDoubleBlade, "", {Sound("SoundSwordSkill3"), Lunge(450.f)}},
        {"footstep", S::Any, kShuriken, "", {Lunge(-150.f)}},
        {"footstep", S::Any, kShieldAndSword, "", {Sound("SoundPaladinSkill2"), Lunge(500.f)}},
    };
    // clang-format on
}

// Covers the hammer, scythe, long sword, whip sword and mace, which have no rows of their own in
// BuildRows. It holds only "attack" and "attackS" in the melee form and no wildcard weapon, so the
// shared events such as "down" and "attack3" are found only in the other table. A hammer in
// "jumpatt1" has a candidate in both, the wildcard dive there and the hammer's unnamed row here,
// so the order in which a caller consults the tables matters. Rows with empty braces keep a key
// present with no actions: the mace strikes in "attack4" and "skill3" and otherwise does nothing
// on "attack".
std::vector<WeaponHitRow> BuildHeavyRows() {
    using enum HitDamage;
    // clang-format off
    return {
        {"attack", S::Melee, kHammer, "skill1", {F(3.5f, D)}},
        {"attack", S::Melee, kHammer, "skill2", {F(6.4f, D3_2)}},
        {"attack", S::Melee, kHammer, "", {F(2.f, D), B(2.f, D)}},
        {"attack", S::Melee, kScythe, "skill1", {Sound("SoundScythe"), F(4.5f, D)}},
        {"attack", S::Melee, kScythe, "skill3", {Sound("SoundScythe"), F(6.5f, D3_2), B(6.5f, D3_2)}},
        {"attack", S::Melee, kScythe, "", {Sound("SoundScythe"), F(2.5f, Shiver)}},
        {"attack", S::Melee, kLongSword, "attack4", {Sound("SoundSwordAtk"), F(2.8f, Shiver)}},
        {"attack", S::Melee, kLongSword, "", {Sound("SoundScythe"), B(6.f, D3_2)}},
        {"attack", S::Melee, kWhipSword, "attack4", {F(3.5f, Shiver)}},
        {"attack", S::Melee, kWhipSword, "", {}},
        {"attack", S::Melee, kMace, "attack4", {F(3.5f, Shiver)}},
        {"attack", S::Melee, kMace, "skill3", {F(3.5f, D4)}},
        {"attack", S::Melee, kMace, "", {}},
        {"attackS", S::Melee, kHammer, "", {Sound("SoundHammerFire"), Do(K::Hammer)}},
        {"attackS", S::Melee, kMace, "", {Skill(WeaponSkillKind::ShowSkill2Chuy)}},
        {"attackS", S::Melee, kScythe, "", {}},
        {"attackS", S::Melee, kLongSword, "", {}},
        {"attackS", S::Melee, kWhipSword, "", {}},
    };
    // clang-format on
}

} // namespace

// Returns a view, not a copy, so callers must not expect to own or change the rows.
std::span<const WeaponHitRow> ArenaHitTable::HeavyRows() {
    // Built on the first call, and the language makes that initialization safe when threads race
    // for it. The vector has to be static: the span holds only a pointer and a length, and would
    // dangle if the rows died with the call.
    static const std::vector<WeaponHitRow> rows = BuildHeavyRows();
    return rows;
}

// Separate from HeavyRows, with its own storage; neither call builds or includes the other's rows.
std::span<const WeaponHitRow> ArenaHitTable::Rows() {
    // Being const, the vector never grows or reallocates, so spans handed out earlier stay valid
    // until static objects are destroyed at exit.
    static const std::vector<WeaponHitRow> rows = BuildRows();
    return rows;
}
