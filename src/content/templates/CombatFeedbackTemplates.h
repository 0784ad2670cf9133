#pragma once
// The combat feedback every fighter's scene uses: the floating numbers (object templates the
// creators instantiate and give a number), and the combo counter and kill-streak notice (interface
// objects a play scene instantiates once and hands to its fighter and driver).
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"

#include <string>

namespace content {

inline constexpr const char* kTextmeshBlood = "TextmeshBlood";         // a plain hit's number
inline constexpr const char* kTextmeshBloodCrit = "TextmeshBloodCrit"; // a critical hit's number
inline constexpr const char* kTextMeshMiss = "TextMeshMiss";           // a dodged hit
inline constexpr const char* kComboCounter = "UIGamePlay/ComBo";       // carries ComBoController, starts hidden
inline constexpr const char* kComboNotice = "UIGamePlay/ComboNoti";    // carries ComboNoti, starts hidden
inline constexpr const char* kComboNoticeSprites = "ComboNoti";

// A floating number on GO: TextmeshBlood of TYPE over a world-space text that starts as TEXT.
void BuildFloatingNumber(engine::GameObject& go, int type, const std::string& text, engine::Color color,
                         float characterSize);

// Registers what is not registered yet; a play scene may hold on to a template across scene loads.
void RegisterCombatFeedbackTemplates();

} // namespace content
