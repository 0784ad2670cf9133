#pragma once
// A hit of the local player: its bonuses read from the run as it stands now (the saved talents and zodiac levels,
// the rage, the critical window, the pickup, the sign in play, the combo tier). Every hit the player's side deals
// is built here when it lands, so a bonus that a hit just earlier turned on counts for the next.
#include "combat/Hit.h"

Hit PlayerHit(int damage, int wayMove, bool isGun, bool isSkill, HitSource* by = nullptr);
