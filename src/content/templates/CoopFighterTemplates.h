#pragma once
// The co-op fighter's template "DefenseMultiplayer/PlayerPUN": the hero's body and forms, the bullet icons and
// the name over it, and the network view that streams its state.
namespace content {

// Registers it unless a template of that path is there already.
void RegisterCoopFighterTemplate();

} // namespace content
