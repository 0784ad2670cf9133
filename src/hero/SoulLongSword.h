#pragma once
// SoulLsword is the long sword's skill soul; see docs/GLOSSARY.md.
// The blade's soul sword: a scene object that hovers, bobbing, in the blade sprite of the blade's tier when it
// first shows. The hero flies it in, reads its distance for the damage bonus and hides it again.
#include "platform/core/Behaviour.h"
#include "state/WeaponKind.h"

#include <array>
#include <string>

class SoulLongSword : public engine::Behaviour {
  public:
    std::array<std::string, 7> nameSword{"Blade1", "Blade2", "Blade3", "Blade4", "Blade5", "Blade6", "Blade6"};

    static constexpr std::size_t kBlade = WeaponKind::kLongSword;
    static constexpr float kBob = 0.4f;
    static constexpr float kBobTime = 1.f;

    void Start() override;
};
