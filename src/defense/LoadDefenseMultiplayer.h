#pragma once
// The network object that starts the co-op match: when it is made on a client, that client loads
// the match scene through the room service (once, however many copies arrive).
#include "platform/core/Behaviour.h"

class LoadDefenseMultiplayer : public engine::Behaviour {
  public:
    static constexpr const char* kTemplate = "LoadDefenseMultiplayer";
    static constexpr const char* kScene = "GameDefenseMultiplayer";
    void Awake() override;
};
