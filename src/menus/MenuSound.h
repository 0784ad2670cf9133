#pragma once
// The two sounds of the menus' buttons: a tap, and a refusal.
#include "shell/AudioController.h"

namespace menus {

inline void ButtonSound() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
}

inline void ErrorSound() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundError();
}

} // namespace menus
