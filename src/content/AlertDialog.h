#pragma once
// The alert the game draws itself where the system has no message box: the alert's title and text on a
// dialog of the game's one style, over everything on the screen, with one "OK" that closes it. Return,
// Escape and Backspace press "OK"; while it shows, the keys reach nothing else.
#include <string>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kAlertDialogName = "AlertDialog";

engine::GameObject* ShowAlertDialog(const std::string& title, const std::string& message);
// Makes the dialog where this world's alerts go when the system cannot show them.
void UseAlertDialogAsFallback();

} // namespace content
