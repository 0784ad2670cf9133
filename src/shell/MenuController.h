#pragma once
// The title menu, opened once per run: it grants the starter pet, starts the app services and leads to the map.
#include "platform/core/Behaviour.h"

class MenuController : public engine::Behaviour {
  public:
    void Start() override;
    void OnclickPlay();

    // Pet 2 at level 1, equipped, for a player who does not own it yet.
    static void GrantStarterPet();
};
