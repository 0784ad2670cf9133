#pragma once
// One row of the arena's kill feed: the killer's and the victim's names, each in its side's colour; the row
// removes itself 3 s after it is made.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class TextMesh;
}

class LayerKill : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 3.f;
    static constexpr engine::Color kRed{1.f, 0.f, 121.f / 255.f, 1.f};
    static constexpr engine::Color kBlue{0.f, 202.f / 255.f, 1.f, 1.f};

    engine::WeakRef<engine::TextMesh> txtKiller, txtVictim;

    // The colour of a fighter team code: 0 blue, any other red.
    static engine::Color SideColour(int fighterTeam) { return fighterTeam == 0 ? kBlue : kRed; }
    void SettingLayerKill(const std::string& nameKiller, int teamKiller, const std::string& nameVictim, int teamVictim);

    void Awake() override;
};
