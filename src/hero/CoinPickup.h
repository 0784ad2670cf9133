#pragma once
// What the hero's pickup reads off an object tagged as a coin: what it pays. The loot's folder sits above the
// hero's, so the hero knows it only through this; the loot implements it.
class CoinPickup {
  public:
    virtual ~CoinPickup() = default;

    virtual int PickupCoins() const = 0;
};
