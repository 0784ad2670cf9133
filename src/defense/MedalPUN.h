#pragma once
// The medal a co-op kill may drop: the loot of play on every client, with the network view id the master's drop
// gave it (its copies share the id; nothing is sent on it).
#include "play/CoinDrop.h"

class MedalPUN : public CoinDrop {
  public:
    void SetViewID(int viewId);
};
