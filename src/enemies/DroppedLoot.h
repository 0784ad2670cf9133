#pragma once
// What an enemy tells the loot it throws: the coins a coin pays, the wave a defense diamond fell in. The
// loot's folder sits above the enemies', so they know it only through this; the loot implements it.
class DroppedLoot {
  public:
    virtual ~DroppedLoot() = default;

    virtual void SetCoins(int coins) = 0;
    virtual void SetDropWave(int wave) = 0;
};
