#pragma once
// What the enemy's AI asks of a kind's skeleton "enemy/<kind>": the animations it plays, a hit event in
// every attack, only event names the enemy knows, and the events its moves hang on: the last boss's
// "chuyen" after its hit and before the end of each chained attack, the lunges of the lunger, the stomper and the beam
// boss, and the flame's "end" after it is lit. A boss with a class of its own, the second twin, the egg and the column
// need the animations their class plays and the events its attacks are made of. Check lists every broken rule.
#include "platform/anim/SkeletonData.h"

#include <array>
#include <string>
#include <vector>

class EnemySkeletonRules {
  public:
    static constexpr int kWearSlotCount = 7;

    // An outfit-wearing kind's skeleton must also have the outfit slots, each with the place it sits.
    static std::vector<std::string> Check(const engine::SkeletonData& data, int kind);
    // The outfit slots of the enemy skeletons, in the order an outfit dresses them: head, neck, hand, hand, trim,
    // leg, leg.
    static const std::array<const char*, kWearSlotCount>& WearSlots();
    // The skeletons of the objects the boss classes make or bring: "enemy/452", "enemy/egg", "enemy/column".
    static std::vector<std::string> CheckNamed(const engine::SkeletonData& data, const std::string& name);
    static const std::vector<std::string>& NamedSkeletons();
    // The skeleton of each kind, and the named ones, when this world's registry reads them; every fault is
    // logged.
    static void CheckWhenLoaded(const std::vector<int>& kinds);
    static std::string SkeletonName(int kind) { return "enemy/" + std::to_string(kind); }
};
