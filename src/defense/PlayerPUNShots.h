#pragma once
// The co-op fighter's shot maker: the senders that the fighter copy's animation events call on any client and
// the receivers every client runs on its own copy when a call arrives, registered on the fighter's network view.
// A shot call is taken from either client when its values are in range and its view id is the sender's and
// unused; the whip's blades only from the master.
#include "defense/CoopShots.h"

#include <memory>

class PlayerController;

// The templates of the networked shots (co-op twins of the hero's, carrying BulletPlayerPUN2 and a network view).
namespace coop_shots {
inline constexpr const char* kBullet1 = "DefenseMultiplayer/Shot/bullet1";
inline constexpr const char* kBullet2 = "DefenseMultiplayer/Shot/bullet2";
inline constexpr const char* kBulletRM[] = {"DefenseMultiplayer/Shot/bulletRMlv1",
                                            "DefenseMultiplayer/Shot/bulletRMlv2",
                                            "DefenseMultiplayer/Shot/bulletRMlv3"};
inline constexpr const char* kBulletHammer = "DefenseMultiplayer/Shot/bulletHammer";
inline constexpr const char* kSkill3Xoay = "DefenseMultiplayer/Shot/skill3Xoay";
inline constexpr const char* kSkill2Double = "DefenseMultiplayer/Shot/skill2Double";
inline constexpr const char* kSkill1SwordAndShield = "DefenseMultiplayer/Shot/skill1SwordAndShield";
inline constexpr const char* kSkill2Whip = "DefenseMultiplayer/Shot/skill2Whip";
inline constexpr const char* kLongSwordBlade = "DefenseMultiplayer/Shot/longSwordBlade";

inline constexpr int kWhipBlades = 8;
inline constexpr int kDoubleBlades = 7;
inline constexpr int kSwordAndShieldBlades = 4;
inline constexpr int kMaxHs = 10;
} // namespace coop_shots

// FIGHTER is the copy the maker works for (PlayerPUN); its object must carry its network view.
std::unique_ptr<CoopShots> MakePlayerPUNShots(PlayerController& fighter);
