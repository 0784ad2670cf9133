#pragma once
// What the hero's controls ask of its skeletons, beyond what makes any skeleton sound: the animations
// the state machine plays, "chuyen" in every chained attack after its hits and early enough to leave
// a window for the next tap, the jump attack's hit before its dive, the charge gun's shot right at the
// start of its release, and only event names the hero knows. Check lists every broken rule.
#include "platform/anim/SkeletonData.h"

#include <string>
#include <vector>

class HeroSkeletonRules {
  public:
    enum class Kind { Melee, Gun };

    // Seconds (at normal speed) that a chained attack keeps running after its "chuyen".
    static constexpr float kTapWindow = 0.1f;
    // The charge gun's release must fire within this of the release: the hold time is cleared then.
    static constexpr float kReleaseShot = 0.1f;

    static std::vector<std::string> Check(const engine::SkeletonData& data, Kind kind, int id);
    // The skeletons "Wp/0".."Wp/11" and "Gun/0".."Gun/10" of this world's registry; each fault is logged.
    static int CheckRegistered();
    // The same rules for each of those skeletons when this world's registry reads it; faults are logged.
    static void CheckWhenLoaded();
    // An effect's skeleton (CompleteAnim): ANIMATION must be there and play once, since its end removes the
    // effect, and carry an "attack" event when the effect HITS on its events, none when it does not.
    static std::vector<std::string> CheckEffect(const engine::SkeletonData& data, const std::string& animation,
                                                bool hits);
    // The same for the skeleton NAME of this world's registry, when it is read (or now, if it is there);
    // each fault is logged.
    static void CheckRegisteredEffect(const std::string& name, const std::string& animation, bool hits);
};
