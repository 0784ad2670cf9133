#pragma once
// The result dialogs of a run by resource path: "UIGamePlay/SystemWin" and "UIGamePlay/SystemLose". Both are
// interface items, made by the driver under its centre anchor, over everything else of the play scene.
namespace content {

inline constexpr const char* kWinDialogTemplate = "UIGamePlay/SystemWin";
inline constexpr const char* kLoseDialogTemplate = "UIGamePlay/SystemLose";
inline constexpr const char* kResultSprites = "Result";

// Registers what is not registered yet.
void RegisterResultDialogTemplates();

} // namespace content
