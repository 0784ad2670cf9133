#pragma once
// Every gun by the name the shop gives it. A kind is GameManager::idGun, the hero's idGun and the id in the
// gun's template name. A gun bullet's hit code is its gun's kind. Code that asks about a gun names it here; a new
// gun or rule is one more line here.
namespace GunKind {

inline constexpr int kCount = 11;

inline constexpr int kPistol = 0; // fires the tutorial's first shot
inline constexpr int kMp5 = 1;
inline constexpr int kShotgun = 2;
inline constexpr int kSniperRifle = 3; // its bullet pierces
inline constexpr int kLaser = 4;
inline constexpr int kMegaBuster = 5; // charges while held and fires the charged shot on release
inline constexpr int kGuitar = 6;     // a tap fires a note, a hold plays a beam
inline constexpr int kMachine = 7;    // roots the hero while it fires and ejects cartridges
inline constexpr int kElectric = 8;   // a beam while held
inline constexpr int kSoccer = 9;     // kicks a ball, one time in four the stronger kick
inline constexpr int kGatling = 10;   // fires while the hero walks, facing kept

constexpr bool IsKnown(int gun) { return gun >= 0 && gun < kCount; }

// A press holds the trigger: the gun stays focused, its hold time counts, until it is released.
constexpr bool IsHeld(int gun) { return gun == kMegaBuster || gun == kGuitar || gun == kElectric; }
// The gun beams while held; the release takes the beam down.
constexpr bool Beams(int gun) { return gun == kGuitar || gun == kElectric; }

} // namespace GunKind
