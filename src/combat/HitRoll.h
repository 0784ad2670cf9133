#pragma once
// The critical and head-shot roll of a direct hit, drawn by the target when its rules say the hit rolls: first the
// critical draw, then, for a gun hit, the head-shot draw. A head shot is never also critical.
struct Hit;

struct HitRoll {
    bool critical = false;
    bool headshot = false;
};

// CRIT_WP and CRIT_GUN are the chances in 100 of a critical melee and gun hit.
HitRoll RollHit(const Hit& hit, float critWp, float critGun);
