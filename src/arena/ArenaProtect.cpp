/*
 * Each Update sets isMotal on side _type's listed fighters nearer than kReach and clears it on the
 * rest; only x counts, not height.
 */
#include "arena/ArenaProtect.h"

#include "arena/ArenaFighter.h"
#include "platform/core/GameObject.h"

#include <cmath>

void ArenaProtect::Update() {
    const float x = transform()->position().x;
    for (const auto& f : ArenaFighter::listPlayerArena()) {
        if (!f || f->team != _type) continue;
        if (std::fabs(f->transform()->position().x - x) < kReach)
            f->isMotal = true;
        else if (f->isMotal)
            f->isMotal = false;
    }
}
