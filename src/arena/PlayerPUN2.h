#pragma once
// The second arena fighter: the arena fighter with the five heavy melee weapons (7 to 11, four of their rows
// scaled by the owner's melee talent 4), the bonuses of all fifteen skins, no country lookup, and no place in the
// match's list, so that neither the point, the base zones, shots, effects nor scans count or reach it. Its hits
// on the listed fighters go through their checked hit call; the hammer's shell is told once by its owner's copy
// and made once per client under the id it names.
#include "arena/PlayerArena.h"

class PlayerPUN2 : public PlayerArena {
  public:
    static constexpr int kHeavyMelees = 12, kAllSkins = 15;

    void Awake() override;
    void SetTeam(int fighterTeam) override;
    void ActiveSkill(const std::string& event, const std::string& animation) override;
    // Every copy: the shell of the hammer's special under VIEWID, once.
    void ShowBulletHammerRpc(int viewID);

  protected:
    int MeleeCount() const override { return kHeavyMelees; }
    int SkinCount() const override { return kAllSkins; }
    int MaxHit() const override { return kMaxHeavyHit; }
    float MaxHealth() const override;
    bool InMatchList() const override { return false; }
    bool RespawnTogglesCollider() const override { return false; }
    void SkinBonus(int skin, float v) override;
};
