#pragma once
// The fighter's answer to an animation event: a row keyed by event name, stance, weapon or gun id
// and the animation that fired it, holding an ordered list of actions. The rows live in code, one
// line each, so the compiler checks them and a reader finds every answer to an event in one place.
#include "hero/WeaponHitActions.h"
#include "platform/core/Vec.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Damage of a hit or an effect, from D (melee) or G (gun) read when the event fires; 32-bit
// arithmetic truncated toward zero. Shiver is D raised by the Shiver talent when it is learned.
enum class HitDamage { None, D, D3_2, D2_3, D7_2, D11_2, D_2, D2, D3, D4, Shiver, G, G3_2 };

// Conditions on an action, tested against the fighter's state as it was when the row started, so
// that "with no bullet X, else Y" stays one branch even when X or Y changes the state.
enum WeaponHitWhen : uint8_t {
    kAlways = 0,
    kHasBullet = 1 << 0,   // countBullet >= 1
    kNoBullet = 1 << 1,    // countBullet < 1
    kBeamUnshown = 1 << 2, // count == 0
    kNotPower = 1 << 3,    // !isPower
    kNotFocus = 1 << 4,    // !isFocus
    kFirstTime = 1 << 5,   // countSkill == 0; the action raises countSkill by 1
};

struct WeaponHitAction {
    enum class Kind {
        Sound,
        Lunge,
        Shake,
        HitFront,
        HitBehind,
        DayEnemy,
        ContinueCombo,
        Dive,
        Skill,
        WhipBlades, // countSkill 0: throw, otherwise recall; countSkill + 1 either way
        ChargeRelease,
        Pistol,
        ShotGun,
        Laze,
        BulletQL,
        Music,
        Music2,
        Electric,
        HitGun,
        Gun6,
        Hammer,
        TakeBullets,
        BeamShown, // count + 1
        ResetChargeTime,
    };

    Kind kind;
    uint8_t when = kAlways;
    std::string_view sound{}; // Sound: AudioController method
    float reach = 0.f;        // hit scans, DayEnemy, HitGun
    float force = 0.f;        // Lunge
    int code = 0;             // hit code (wayMove), DayEnemy type, BulletQL type
    int amount = 0;           // BulletQL hs, TakeBullets
    HitDamage damage = HitDamage::None;
    bool isSkill = false;     // hit scans
    bool shotSound = false;   // Pistol: true fires silently
    engine::Vector2 offset{}; // Pistol, Laze
    float offsetYMax = 0.f;   // Pistol: above offset.y, y is drawn uniformly in [offset.y, offsetYMax]
    WeaponSkillKind skill = WeaponSkillKind::ShieldSpecial;
};

struct WeaponHitRow {
    enum class Stance { Any, Melee, Gun }; // Gun rows key on idGun, the others on idWp
    static constexpr int kAnyId = -1;

    std::string_view event;
    Stance stance;
    int id;                     // kAnyId: every id
    std::string_view animation; // empty: any animation, or every one without a row of its own
    std::vector<WeaponHitAction> actions;
};

class WeaponHitTable {
  public:
    WeaponHitTable() = delete;

    // Every row, in lookup order: within a key the rows of named animations come before the one
    // that takes the others.
    static std::span<const WeaponHitRow> Rows();
    // The first row that matches, or none: the event then does nothing.
    static const WeaponHitRow* Find(std::string_view event, std::string_view animation, bool isGun, int idWp,
                                    int idGun);
    // The same lookup in another fighter's row list.
    static const WeaponHitRow* Find(std::span<const WeaponHitRow> rows, std::string_view event,
                                    std::string_view animation, bool isGun, int idWp, int idGun);
    static void RunRow(const WeaponHitRow& row, WeaponHitActions& fighter);
    // Find and run: the whole animation-event handler.
    static void Run(std::string_view event, std::string_view animation, bool isGun, int idWp, int idGun,
                    WeaponHitActions& fighter);
    // The value of a damage formula; Shiver reads the learned weapon talents.
    static int Damage(HitDamage damage, int D, int G);
};
