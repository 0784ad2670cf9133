#pragma once
// The result dialogs of a run by resource path: "UIGamePlay/SystemWin" and "UIGamePlay/SystemLose". Both are
// interface items, made by the driver under its centre anchor, over everything else of the play scene.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"

namespace content {

inline constexpr const char* kWinDialogTemplate = "UIGamePlay/SystemWin";
inline constexpr const char* kLoseDialogTemplate = "UIGamePlay/SystemLose";
inline constexpr const char* kResultSprites = "Result";
// Over the play scene's controls and displays, so a dialog of the run also takes the taps on them.
inline constexpr int kPlayDialogOrder = 100;

// The result's ribbon at AT on DIALOG: it plays its entry once, then its idle loop.
engine::GameObject* AddResultBanner(engine::GameObject& dialog, engine::Vector2 at, engine::Vector2 size);

// Registers what is not registered yet.
void RegisterResultDialogTemplates();

} // namespace content
