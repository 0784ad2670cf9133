#pragma once
// The single-player castle as enemy shots and blasts hit it. The castle component implements it; the shots' folder
// sits below the castle's, so it knows the castle only through this.
class CastleTarget {
  public:
    virtual ~CastleTarget() = default;

    virtual void GetHit(int damage) = 0;
};
