#pragma once
// The two sounds of the interface's buttons: a tap, and a refusal (nothing when there is no sound service).
#include "shell/AudioController.h"

inline void ButtonSound() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
}

inline void ErrorSound() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundError();
}
