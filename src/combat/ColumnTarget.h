#pragma once
// A destructible column as the hero's scans hit it: no damage value, no hit code.
class ColumnTarget {
  public:
    virtual ~ColumnTarget() = default;

    virtual void getHit(bool isGun, bool isSkill) = 0;
};
