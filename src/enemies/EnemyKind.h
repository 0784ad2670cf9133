#pragma once
// Every enemy kind by what it does, and the rules that go by kind. A kind is an enemy's `typeOfEnemy` and
// the id in its template's name ("Enemy/" and the kind). 0 to 24 are ordinary enemies, 25 to 30 name
// nothing, 31 to 40 are bosses that EnemyController runs itself, 41 to 46 bosses with a class of their own.
// Code that asks about a kind names it here; a new kind or rule is one more line here.
namespace EnemyKind {

inline constexpr int kCount = 47;

// Ordinary kinds.
inline constexpr int kFirstOrdinary = 0;
inline constexpr int kBrawler = 0; // what a fallen shield carrier gets up as
inline constexpr int kShooter = 2;
inline constexpr int kFanShooter = 3;
inline constexpr int kShieldCarrier = 5; // blocks gun hits; falls at death and a brawler gets up
inline constexpr int kPistol = 6;
inline constexpr int kGunner = 7;
inline constexpr int kLunger = 8;
inline constexpr int kAimedShooter = 9;
inline constexpr int kStunner = 10;
inline constexpr int kKamikaze = 11;
inline constexpr int kGunShield = 12;    // blocks direct gun hits
inline constexpr int kHoverShooter = 13; // floats; blocks direct melee hits
inline constexpr int kPoisoner = 14;
inline constexpr int kBareGunShield = 15; // no outfit; blocks direct gun hits
inline constexpr int kMuzzleShooter = 16; // no outfit
inline constexpr int kGiant = 17;         // no outfit; its hit pushes the hero
inline constexpr int kWitch = 18;
inline constexpr int kSplitter = 19; // splits into the two halves
inline constexpr int kHalf = 20;     // splits into two quarters
inline constexpr int kOtherHalf = 21;
inline constexpr int kQuarter = 22;
inline constexpr int kOtherQuarter = 23;
inline constexpr int kReflector = 24; // hands direct melee hits back
inline constexpr int kLastOrdinary = 24;
inline constexpr int kFirstUnused = 25;
inline constexpr int kLastUnused = 30;

// Bosses.
inline constexpr int kFirstBoss = 31;
inline constexpr int kCharger = 31;
inline constexpr int kSweeper = 32;
inline constexpr int kShover = 33;
inline constexpr int kFlameBoss = 34;
inline constexpr int kFloater = 35; // the boss with the fan of shots; lies down after its volley
inline constexpr int kStunBoss = 36;
inline constexpr int kRanger = 37;
inline constexpr int kStomper = 38;
inline constexpr int kBeamBoss = 39;
inline constexpr int kBossKorvath = 40;
inline constexpr int kFirstClassBoss = 41; // from here on every boss is a class of its own
inline constexpr int kBoss41 = 41;
inline constexpr int kBoss42 = 42;
inline constexpr int kBoss43 = 43;
inline constexpr int kBoss44 = 44;
inline constexpr int kBoss45 = 45; // both twins
inline constexpr int kBoss46 = 46;
inline constexpr int kLastBoss = 46;

constexpr bool IsKnown(int kind) { return kind >= 0 && kind < kCount; }
constexpr bool IsUnused(int kind) { return kind >= kFirstUnused && kind <= kLastUnused; }
constexpr bool IsOrdinary(int kind) { return kind >= kFirstOrdinary && kind <= kLastOrdinary; }
constexpr bool IsBoss(int kind) { return kind >= kFirstBoss && kind <= kLastBoss; }
constexpr bool HasOwnClass(int kind) { return kind >= kFirstClassBoss && kind <= kLastBoss; }

// A bare kind wears no outfit: it only shows the spawn effect when it comes.
constexpr bool IsBare(int kind) {
    return kind == kBareGunShield || kind == kMuzzleShooter || kind == kGiant || IsBoss(kind);
}
// Art drawn facing -x: the skeleton is flipped to face +x.
constexpr bool Mirrored(int kind) {
    return kind == kMuzzleShooter || (kind >= kFirstUnused && kind != kBossKorvath && kind != kBoss42);
}
// Hangs in the air: no gravity, and it comes in higher.
constexpr bool Floats(int kind) { return kind == kHoverShooter || kind == kFloater; }
// Tagged "EnemyShield": the hero's hits know it may block them.
constexpr bool CarriesShield(int kind) {
    return kind == kShieldCarrier || kind == kGunShield || kind == kBareGunShield;
}
// The gun talent Savagery multiplies gun hits on these.
constexpr bool TakesSavagery(int kind) { return kind > kHalf; }
// The kinds a campaign wave may send: the split-off ones only come out of their parent.
constexpr bool ComesInWaves(int kind) {
    return (kind >= kFirstOrdinary && kind <= kSplitter) || kind == kReflector || IsBoss(kind);
}

} // namespace EnemyKind
