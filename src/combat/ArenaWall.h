#pragma once
// A fighter's shield wall as the arena's shots see it: the side that raised it. Shots of that side pass it, the
// other side's stop there.
class ArenaWall {
  public:
    virtual ~ArenaWall() = default;
    virtual int WallTeam() const = 0; // 1 red, 0 blue
};
