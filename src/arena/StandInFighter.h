#pragma once
// The arena's "Arena/Player" until the arena fighter proper takes its place: it stands where it is put, tells
// every copy its name and side, follows its owner's position through the stream, and keeps the box contents it
// is handed. It has no attacks.
#include "arena/ArenaFighter.h"

class StandInFighter : public ArenaFighter {
  public:
    static constexpr const char* kTemplate = "Arena/Player";
    // The last box content taken (type, index), -1 before any.
    int fixedType = -1, fixedIndex = -1;

    void Awake() override;
    void SetTeam(int fighterTeam) override;
    void FixWeapon(int type, int index) override;
};
