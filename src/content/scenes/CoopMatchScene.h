#pragma once
// "GameDefenseMultiplayer": the co-op match on a ground of its own — the match controller on its scene view, the
// shared castle mid-field with its bar, labels and upgrade panel (keys T, Y, X), the six co-op towers in its
// slots with their upgrade buttons (keys 1 to 6), the wave, stage and diamond labels, the potion button, and the
// templates of the co-op shots, diamond and medal.
namespace content {

inline constexpr const char* kCoopDiamondTemplate = "DefenseMultiplayer/Diamond";
inline constexpr const char* kCoopMedalTemplate = "DefenseMultiplayer/Medal";

void BuildGameDefenseMultiplayer();
// "DefenseMultiplayer/Shot/<kind>": 0 plain, 1 explosive, 2 pushing.
const char* CoopShotTemplate(int kind);
void RegisterCoopMatchTemplates();

} // namespace content
