// The rows of the weapon hit table, one per line, in lookup order.
#include "hero/WeaponHitTable.h"

#include "state/GunKind.h"
#include "state/WeaponKind.h"

namespace {

using A = WeaponHitAction;
using K = WeaponHitAction::Kind;
using S = WeaponHitRow::Stance;
using W = WeaponSkillKind;
// Stands in the id column of rows that serve every weapon or gun. Find tests for it before
// comparing ids, so it is a wildcard there and not an id to be matched.
constexpr int kAny = WeaponHitRow::kAnyId;
// yes and no keep the isSkill column of the hit rows short; the pistol rows write plain true and
// false for their own flag.
constexpr bool yes = true;
constexpr bool no = false;

using namespace WeaponKind;
using namespace GunKind;

// An action that needs nothing beyond its kind. The other fields keep their defaults, so it runs
// unconditionally unless wrapped in If or Once, and its damage formula is None, which evaluates to
// 0.
A Do(K kind) { return {.kind = kind}; }
// The action keeps only a view of the name, and the rows live as long as the program, so pass a
// string literal; a view of a temporary string would dangle.
A Sound(std::string_view effect) { return {.kind = K::Sound, .sound = effect}; }
// A hit scan in front: r is the reach, c the hit code, m the formula and s the skill flag. The
// formula is worked out only when the row runs: F(1.6f, 3, D3_2, yes) with D = 100 ends as
// HitEnemyBefore(1.6, 3, 150, true).
A F(float r, int c, HitDamage m, bool s) {
    return {.kind = K::HitFront, .reach = r, .code = c, .damage = m, .isSkill = s};
}
// The same columns as F, but carried out by HitEnemyAfter. A move that strikes both sides lists F
// and B as two separate actions, so each side can have its own reach, code and damage, as the
// hammer's "skill3" does with codes 0 and 2.
A B(float r, int c, HitDamage m, bool s) {
    return {.kind = K::HitBehind, .reach = r, .code = c, .damage = m, .isSkill = s};
}
// The force reaches DayPlayer with its sign unchanged; the shuriken's footstep relies on this with
// -150.
A Lunge(float l) { return {.kind = K::Lunge, .force = l}; }
A Shake() { return Do(K::Shake); }
// Shares fields with the hit scans: the distance travels in reach and the type in code. No damage
// is set, since the fighter's DayEnemy takes none.
A DayEnemy(float d, int type) { return {.kind = K::DayEnemy, .reach = d, .code = type}; }
// Leave m out for a skill whose damage the table does not fix; WeaponSkill then receives 0. With
// D_2 and D = 101 it receives 50.
A Skill(W kind, HitDamage m = HitDamage::None) { return {.kind = K::Skill, .damage = m, .skill = kind}; }
// Leaves offsetYMax at 0, which keeps the shot's height fixed as long as y is not negative: Apply
// draws a random height whenever offsetYMax is above offset.y, so a y of -0.5 would be drawn
// between -0.5 and 0.
A Pistol(float x, float y, bool sound) { return {.kind = K::Pistol, .shotSound = sound, .offset = {x, y}}; }
// Each shot draws its own height between y0 and y1, so y1 has to be the larger; otherwise Apply
// keeps y0. The gatling's 0.4 and 0.6 scatter its shots over a band 0.2 high.
A PistolSpread(float x, float y0, float y1, bool sound) {
    return {.kind = K::Pistol, .shotSound = sound, .offset = {x, y0}, .offsetYMax = y1};
}
// Carries only the muzzle offset. Unlike the pistol's, this offset has no random height, because
// Apply passes it on untouched.
A Laze(float x, float y) { return {.kind = K::Laze, .offset = {x, y}}; }
// Fires without touching the bullet count, so a row that should pay for the shot adds its own
// Take, as the kMegaBuster row does.
A QL(int type, int hs) { return {.kind = K::BulletQL, .code = type, .amount = hs}; }
// The gun's counterpart of F. Its formulas should be built on G, because D is the melee damage;
// RunRow reads both, so a wrong letter would compile and run.
A HitGun(float r, HitDamage m) { return {.kind = K::HitGun, .reach = r, .damage = m}; }
// Apply subtracts n without a lower limit, so guard it with kHasBullet, as the rows here do; with
// n = 1 the count then cannot fall below 0.
A Take(int n) { return {.kind = K::TakeBullets, .amount = n}; }
// Marks an action for the first event of a move only. RunRow raises SkillCounter after running it,
// so the hammer's "skill1" shakes the camera while the counter is 0 and skips the shake at 1,
// while its sound and hit repeat. Use it at most once in a row: conditions are read once at the
// start, so two marked actions would both run and raise the counter by 2.
A Once(A a) {
    a.when |= kFirstTime;
    return a;
}
// Adds conditions to those the action already has, and every one of them must hold: If(kHasBullet,
// Once(a)) needs both a bullet and a counter of 0. An "else" is written as a second action with
// the opposite flag, such as kNoBullet beside kHasBullet.
A If(uint8_t when, A a) {
    a.when |= when;
    return a;
}

// Find takes the first match, so order is part of the meaning. Within one event and stance, put
// rows for a named animation above the weapon's row with an empty one, and weapon rows above a
// kAny row that would also match; the other way round, the general row hides the specific one.
// That is also why "jumpatt1" stands above all weapons: a jump attack must not reach their own
// rows. Actions run from left to right. A weapon's empty-animation row also answers skill
// animations it does not list.
std::vector<WeaponHitRow> BuildRows() {
    using enum HitDamage;
    // clang-format off
    return {
        // "chuyen": the combo may go on to its next step.
        {"chuyen", S::Any, kAny, "", {Do(K::ContinueCombo)}},

        // "attack" in melee stance; the jump attack dives first, whatever the weapon.
        {"attack", S::Melee, kAny, "jumpatt1", {Do(K::Dive), F(1.6f, 0, D, no)}},
        {"attack", S::Melee, kPunch, "skill2", {Sound("SoundNoneSkill1"), F(1.6f, 3, D3_2, yes)}},
        {"attack", S::Melee, kPunch, "skill1", {Sound("SoundNoneSkill1"), F(2.4f, 0, D2_3, yes)}},
        {"attack", S::Melee, kPunch, "", {Sound("SoundNoneAtk"), F(1.5f, 0, D, no)}},
        {"attack", S::Melee, kNunchaku, "skill2", {Sound("SoundNunAtk"), F(1.8f, 0, D3_2, yes)}},
        {"attack", S::Melee, kNunchaku, "skill3", {Sound("SoundNunAtk"), Shake(), F(1.8f, 0, D4, yes)}},
        {"attack", S::Melee, kNunchaku, "skill1", {Sound("SoundNunAtk"), F(2.f, 0, D, yes), B(2.f, 0, D, yes)}},
        {"attack", S::Melee, kNunchaku, "", {Sound("SoundNunAtk"), F(1.6f, 0, D, no)}},
        {"attack", S::Melee, kSword, "skill1", {Sound("SoundSwordAtk"), Lunge(70.f), F(2.f, 6, D_2, yes)}},
        {"attack", S::Melee, kSword, "", {Sound("SoundSwordAtk"), F(2.f, 0, D, no)}},
        {"attack", S::Melee, kDoubleBlade, "skill1", {Sound("SoundSwordAtk"), F(4.f, 6, D3_2, yes)}},
        {"attack", S::Melee, kDoubleBlade, "skill3", {F(1.8f, 6, D3_2, yes)}},
        {"attack", S::Melee, kDoubleBlade, "", {Sound("SoundSwordAtk"), F(1.8f, 0, D, no)}},
        {"attack", S::Melee, kShuriken, "attack4", {Sound("SoundXoayRange"), F(4.5f, 2, Shiver, no)}},
        {"attack", S::Melee, kShuriken, "skill1", {Sound("SoundXoayAtk"), Once(DayEnemy(2.5f, 0)), F(3.1f, 3, D, yes)}},
        {"attack", S::Melee, kShuriken, "skill2", {Sound("SoundXoayAtk"), Once(Lunge(500.f)), F(2.2f, 3, D, yes)}},
        {"attack", S::Melee, kShuriken, "", {Sound("SoundXoayAtk"), F(1.6f, 0, D, no)}},
        {"attack", S::Melee, kGiantSword, "skill2", {Sound("SoundCloudAtk"), Lunge(90.f), F(2.4f, 1, D, yes), B(2.4f, 1, D, yes)}},
        {"attack", S::Melee, kGiantSword, "", {Sound("SoundCloudAtk"), F(2.f, 3, D, no)}},
        {"attack", S::Melee, kShieldAndSword, "skill3", {Skill(W::ShieldSpecial)}},
        {"attack", S::Melee, kShieldAndSword, "skill2", {F(4.f, 0, D, yes)}},
        {"attack", S::Melee, kShieldAndSword, "", {Sound("SoundPaladinAtk"), F(2.2f, 0, D, no)}},
        {"attack", S::Melee, kHammer, "skill1", {Sound("SoundPaladinSkill1"), Once(Shake()), F(3.5f, 0, D, yes)}},
        {"attack", S::Melee, kHammer, "skill2", {Sound("SoundPaladinSkill2"), F(6.4f, 0, D3_2, yes)}},
        {"attack", S::Melee, kHammer, "skill3", {Sound("SoundHammerSkill3"), F(2.f, 0, D_2, yes), B(2.f, 2, D_2, yes)}},
        {"attack", S::Melee, kHammer, "attack3", {Sound("SoundCloudSkill3"), F(2.5f, 0, D, no), Shake()}},
        {"attack", S::Melee, kHammer, "attack2", {Sound("SoundPaladin5"), F(2.2f, 0, D, no)}},
        {"attack", S::Melee, kHammer, "attack1", {Sound("SoundCloudAtk"), F(2.2f, 0, D, no)}},
        {"attack", S::Melee, kHammer, "", {F(2.2f, 0, D, no)}},
        {"attack", S::Melee, kScythe, "skill1", {Sound("SoundScythe"), F(4.5f, 0, D, yes)}},
        {"attack", S::Melee, kScythe, "skill2", {Skill(W::Skill2Scythe, D_2)}},
        {"attack", S::Melee, kScythe, "skill3", {Sound("SoundScythe"), F(6.5f, 0, D, yes), B(6.5f, 0, D, yes)}},
        {"attack", S::Melee, kScythe, "", {Sound("SoundScythe"), F(2.f, 0, D, no)}},
        {"attack", S::Melee, kLongSword, "attack2", {Sound("SoundSwordAtk"), F(3.4f, 0, D, no)}},
        {"attack", S::Melee, kLongSword, "skill2", {Skill(W::SoulLsword)}},
        {"attack", S::Melee, kLongSword, "skill3", {Skill(W::LongSword, D3_2)}},
        {"attack", S::Melee, kLongSword, "", {Sound("SoundSwordAtk"), F(2.8f, 0, D, no)}},
        {"attack", S::Melee, kWhipSword, "attack3", {F(2.8f, 0, D, no)}},
        {"attack", S::Melee, kWhipSword, "attack4", {F(3.5f, 0, D, no)}},
        {"attack", S::Melee, kWhipSword, "skill1", {F(6.f, 2, D, yes)}},
        {"attack", S::Melee, kWhipSword, "skill2", {{.kind = K::WhipBlades, .damage = D3_2}}},
        {"attack", S::Melee, kWhipSword, "skill3", {Skill(W::Skill3Whip, D2)}},
        {"attack", S::Melee, kWhipSword, "", {F(2.f, 0, D, no)}},
        {"attack", S::Melee, kMace, "attack4", {F(4.2f, 0, D3_2, no)}},
        {"attack", S::Melee, kMace, "skill1", {F(3.1f, 2, D3_2, yes), B(3.1f, 2, D3_2, yes)}},
        {"attack", S::Melee, kMace, "skill3", {F(3.5f, 2, D4, yes)}},
        {"attack", S::Melee, kMace, "", {F(2.4f, 0, D, no)}},

        // "attack" in gun stance. The pistol's row also serves every id without a row of its own.
        {"attack", S::Gun, kMp5, "", {Pistol(0.8f, 0.65f, false)}},
        {"attack", S::Gun, kShotgun, "", {Do(K::ShotGun)}},
        {"attack", S::Gun, kSniperRifle, "", {Pistol(0.8f, 0.65f, false)}},
        {"attack", S::Gun, kLaser, "", {Laze(0.5f, 0.55f)}},
        {"attack", S::Gun, kMegaBuster, "", {If(kNoBullet, Sound("SoundErrorGun")), If(kHasBullet, QL(0, 2)),
                                             If(kHasBullet | kNotPower, Take(1)), If(kNotFocus, Do(K::ResetChargeTime))}},
        {"attack", S::Gun, kGuitar, "attack1", {If(kHasBullet, Sound("SoundGunMusic1")), If(kHasBullet, Do(K::Music)),
                                                If(kHasBullet | kNotPower, Take(1))}},
        {"attack", S::Gun, kGuitar, "", {If(kNoBullet, Do(K::Gun6)), If(kHasBullet, HitGun(5.f, G)),
                                         If(kHasBullet | kBeamUnshown, Do(K::Music2)),
                                         If(kHasBullet | kBeamUnshown, Do(K::BeamShown)), If(kHasBullet, Take(1))}},
        {"attack", S::Gun, kMachine, "", {Pistol(0.8f, 0.8f, true)}},
        {"attack", S::Gun, kElectric, "", {If(kNoBullet, Do(K::Gun6)), If(kHasBullet, HitGun(6.2f, G)),
                                           If(kHasBullet | kBeamUnshown, Do(K::Electric)),
                                           If(kHasBullet | kBeamUnshown, Do(K::BeamShown)), If(kHasBullet, Take(1))}},
        {"attack", S::Gun, kSoccer, "attack1", {If(kHasBullet, Sound("SoundAtkBall1")), If(kHasBullet, HitGun(6.8f, G)),
                                                If(kHasBullet, Take(1))}},
        {"attack", S::Gun, kSoccer, "", {If(kHasBullet, Sound("SoundAtkBall2")), If(kHasBullet, HitGun(6.8f, G3_2)),
                                         If(kHasBullet, DayEnemy(6.8f, 1)), If(kHasBullet, Take(1))}},
        {"attack", S::Gun, kGatling, "", {If(kHasBullet, PistolSpread(1.1f, 0.4f, 0.6f, false))}},
        {"attack", S::Gun, kAny, "", {Pistol(0.8f, 0.8f, false)}},

        // "attack1" in melee stance; the hammer, scythe, whip and mace do nothing on it.
        {"attack1", S::Melee, kPunch, "skill2", {Sound("SoundNoneSkill1"), F(1.6f, 1, D, yes)}},
        {"attack1", S::Melee, kPunch, "", {Sound("SoundNoneAtk"), F(1.5f, 1, D, no)}},
        {"attack1", S::Melee, kNunchaku, "skill2", {Sound("SoundNunAtk"), F(1.8f, 1, D, yes)}},
        {"attack1", S::Melee, kNunchaku, "", {Sound("SoundNunAtk")}},
        {"attack1", S::Melee, kSword, "", {Sound("SoundSwordAtk"), F(2.f, 1, D, no)}},
        {"attack1", S::Melee, kDoubleBlade, "", {Sound("SoundSwordAtk"), F(1.8f, 1, D, no)}},
        {"attack1", S::Melee, kShuriken, "", {Sound("SoundXoayAtk"), F(1.6f, 1, D, no)}},
        {"attack1", S::Melee, kGiantSword, "skill1", {Sound("SoundCloudAtk"), F(2.f, 5, D3_2, yes)}},
        {"attack1", S::Melee, kGiantSword, "", {Sound("SoundCloudAtk"), F(2.f, 1, D, no)}},
        {"attack1", S::Melee, kShieldAndSword, "", {Sound("SoundPaladinAtk"), F(2.4f, 1, D, no)}},
        {"attack1", S::Melee, kLongSword, "", {Sound("SoundSwordAtk"), F(2.8f, 1, D, no)}},

        // "attack1" in gun stance.
        {"attack1", S::Gun, kMachine, "", {Pistol(1.1f, 0.7f, true)}},
        {"attack1", S::Gun, kAny, "", {Pistol(0.8f, 0.9f, true)}},

        // "attack2", either stance, by weapon; the whip and the mace act only in "attack4" and "skill3".
        {"attack2", S::Any, kPunch, "skill1", {Sound("SoundNoneSkill1"), F(2.f, 2, D, yes)}},
        {"attack2", S::Any, kPunch, "skill2", {Sound("SoundNoneSkill1"), F(1.5f, 2, D, yes)}},
        {"attack2", S::Any, kPunch, "", {Sound("SoundNoneAtk"), F(1.5f, 2, Shiver, no)}},
        {"attack2", S::Any, kNunchaku, "skill3", {Sound("SoundNunAtk"), F(2.f, 2, D4, yes)}},
        {"attack2", S::Any, kNunchaku, "skill1", {Sound("SoundNunAtk"), F(2.f, 6, D, yes), B(2.f, 6, D, yes)}},
        {"attack2", S::Any, kNunchaku, "skill2", {Sound("SoundNunAtk"), F(2.f, 2, D2, yes)}},
        {"attack2", S::Any, kNunchaku, "", {Sound("SoundNunAtk"), F(1.8f, 2, Shiver, no)}},
        {"attack2", S::Any, kSword, "skill2", {Sound("SoundSwordSkill2"), F(4.2f, 2, D7_2, yes)}},
        {"attack2", S::Any, kSword, "skill3", {Sound("SoundSwordSkill3"), F(6.f, 2, D11_2, yes)}},
        {"attack2", S::Any, kSword, "skill1", {Sound("SoundSwordAtk"), F(2.f, 2, D_2, yes)}},
        {"attack2", S::Any, kSword, "", {Sound("SoundSwordAtk"), F(2.f, 2, Shiver, no)}},
        {"attack2", S::Any, kDoubleBlade, "skill3", {Sound("SoundSwordAtk"), F(1.8f, 6, D3_2, yes)}},
        {"attack2", S::Any, kDoubleBlade, "skill1", {Sound("SoundSwordSkill2"), F(3.5f, 4, D3_2, yes)}},
        {"attack2", S::Any, kDoubleBlade, "", {Sound("SoundSwordAtk"), F(1.8f, 2, Shiver, no)}},
        {"attack2", S::Any, kShuriken, "skill1", {Sound("SoundXoayAtk"), F(3.1f, 4, D3_2, yes)}},
        {"attack2", S::Any, kShuriken, "skill2", {Sound("SoundXoayAtk"), F(2.f, 4, D3_2, yes)}},
        {"attack2", S::Any, kShuriken, "", {Sound("SoundXoayAtk"), F(1.6f, 6, D, no)}},
        {"attack2", S::Any, kGiantSword, "skill1", {Sound("SoundCloudSkill3"), F(5.f, 2, D2, yes), Shake()}},
        {"attack2", S::Any, kGiantSword, "skill2", {Sound("SoundCloudAtk"), F(2.5f, 2, D3_2, yes)}},
        {"attack2", S::Any, kGiantSword, "", {Sound("SoundCloudAtk"), Shake(), F(2.f, 2, Shiver, no)}},
        {"attack2", S::Any, kShieldAndSword, "skill2", {F(4.f, 2, D, yes)}},
        {"attack2", S::Any, kShieldAndSword, "", {Sound("SoundPaladin5"), Shake(), F(2.8f, 2, Shiver, no)}},
        {"attack2", S::Any, kHammer, "skill1", {F(3.5f, 2, D, yes)}},
        {"attack2", S::Any, kHammer, "skill2", {F(6.4f, 2, D3_2, yes)}},
        {"attack2", S::Any, kHammer, "", {F(2.f, 2, D, no), B(2.f, 2, D, no)}},
        {"attack2", S::Any, kScythe, "skill1", {Sound("SoundScythe"), F(4.5f, 2, D, yes)}},
        {"attack2", S::Any, kScythe, "skill3", {Sound("SoundScythe"), F(6.5f, 2, D3_2, yes), B(6.5f, 2, D3_2, yes)}},
        {"attack2", S::Any, kScythe, "", {Sound("SoundScythe"), F(2.5f, 2, Shiver, no)}},
        {"attack2", S::Any, kLongSword, "attack4", {Sound("SoundSwordAtk"), F(2.8f, 2, Shiver, no)}},
        {"attack2", S::Any, kLongSword, "", {Sound("SoundScythe"), B(6.f, 2, D3_2, yes)}},
        {"attack2", S::Any, kWhipSword, "attack4", {F(3.5f, 2, Shiver, no)}},
        {"attack2", S::Any, kMace, "attack4", {F(3.5f, 2, Shiver, no)}},
        {"attack2", S::Any, kMace, "skill3", {F(3.5f, 2, D4, yes)}},

        // "attack3", either stance and any weapon: a hit behind; only the punch makes a sound with it.
        {"attack3", S::Any, kPunch, "", {Sound("SoundNoneAtk"), B(1.5f, 4, D, no)}},
        {"attack3", S::Any, kAny, "", {B(1.5f, 4, D, no)}},

        // "attackS" in melee stance, by weapon; in gun stance only the charge gun releases its shot.
        {"attackS", S::Melee, kDoubleBlade, "", {Skill(W::ShowSkill2Double), Shake()}},
        {"attackS", S::Melee, kShuriken, "", {Sound("SoundXoayRange"), Skill(W::ShowSkill3Xoay)}},
        {"attackS", S::Melee, kGiantSword, "", {Sound("SoundCloudSkill3"), F(3.f, 4, D3, yes), Skill(W::ShowSkill3Cloud), Shake()}},
        {"attackS", S::Melee, kShieldAndSword, "",
         {Sound("SoundPaladinSkill1"), Skill(W::ShowSkill1SwordAndShield), F(1.6f, 1, D, yes), Shake()}},
        {"attackS", S::Melee, kHammer, "", {Sound("SoundHammerFire"), Do(K::Hammer)}},
        {"attackS", S::Melee, kMace, "", {Skill(W::ShowSkill2Chuy)}},
        {"attackS", S::Gun, kMegaBuster, "", {Do(K::ChargeRelease)}},

        // "down": the jump attack's dive, whatever the stance and weapon.
        {"down", S::Any, kAny, "", {Do(K::Dive)}},

        // "footstep", either stance, by weapon.
        {"footstep", S::Any, kDoubleBlade, "", {Sound("SoundSwordSkill3"), Lunge(450.f)}},
        {"footstep", S::Any, kShuriken, "", {Lunge(-150.f)}},
        {"footstep", S::Any, kShieldAndSword, "", {Sound("SoundPaladinSkill2"), Lunge(500.f)}},
        {"footstep", S::Any, kScythe, "", {Lunge(250.f)}},
        {"footstep", S::Any, kLongSword, "", {Skill(W::BladeStep)}},
    };
    // clang-format on
}

// Any passes at once. Otherwise both sides of the comparison are yes-or-no answers to "is it a
// gun": Melee with isGun false gives false == false, a match, and Melee with isGun true gives
// false == true, no match. A stance added to the enum later would count as Melee here.
bool StanceMatches(S stance, bool isGun) { return stance == S::Any || (stance == S::Gun) == isGun; }

} // namespace

// The span views storage that lasts until the program shuts down, so callers may keep it, and
// pointers to its rows, without owning anything.
std::span<const WeaponHitRow> WeaponHitTable::Rows() {
    // Built on the first call, which C++ makes safe even if several threads arrive together, and
    // constant afterwards, so the vector never reallocates under the pointers that Find hands out.
    static const std::vector<WeaponHitRow> rows = BuildRows();
    return rows;
}

// A linear scan with exact, case-sensitive comparison. Take "attack" with animation "skill3" in
// melee stance and kSword: the "jumpatt1" row fails on the animation, the punch and nunchaku rows
// on the id, the sword's "skill1" row on the animation again, and its empty-animation row matches.
// The move therefore lands as the plain hit, reach 2 and damage D, with isSkill false. The views
// passed in need to live only for the call.
const WeaponHitRow* WeaponHitTable::Find(std::string_view event, std::string_view animation, bool isGun, int idWp,
                                         int idGun) {
    // Iterate by reference: the address returned below must be that of the stored row, not of a
    // copy that ends with the loop.
    for (const WeaponHitRow& row : Rows()) {
        // The stance has to be settled before the id, since it decides which of the two ids the
        // row is compared with.
        if (row.event != event || !StanceMatches(row.stance, isGun)) continue;
        // An Any row goes by the melee weapon even while a gun is out, so "attack2" with isGun
        // true and idWp kSword still runs a sword row.
        const int id = row.stance == S::Gun ? idGun : idWp;
        // A gun without its own "attack" row passes over the others and ends at the kAny pistol
        // row. Melee "attack" has no such catch-all except for "jumpatt1", so a weapon id without
        // rows finds nothing there.
        if (row.id != kAny && row.id != id) continue;
        // An empty name in the row accepts any animation, but an empty name from the caller
        // matches only such rows.
        if (!row.animation.empty() && row.animation != animation) continue;
        return &row;
    }
    // A normal outcome and not an error, for example "attackS" in melee stance with kSword; Run
    // then leaves the fighter untouched.
    return nullptr;
}
