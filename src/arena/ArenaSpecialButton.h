#pragma once
// The arena's special button: lit while the zodiac gauge is full (only enemy kills outside the arena fill it),
// and then a press releases the local fighter's zodiac power.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

class ArenaSpecialButton : public engine::Behaviour {
  public:
    static constexpr int kSpecialFull = 50;

    engine::WeakRef<engine::GameObject> BtnSpecial; // scene

    void Start() override;
    void Update() override;
    // The gauge's look and whether the button takes taps.
    void SetClipSpecial();
    bool Lit() const;
    void OnclickSpecial();
};
