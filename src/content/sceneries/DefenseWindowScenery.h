#pragma once
// The defense mode window "SelectMap/SystemDefense" of the stage map: two tabs, nine wave buttons for the defense
// stages labelled by their first wave, and the close button, in the menu's units.
namespace content {

inline constexpr const char* kDefenseWindowTemplate = "SelectMap/SystemDefense";

// Registers what is not registered yet.
void RegisterDefenseWindowTemplate();

} // namespace content
