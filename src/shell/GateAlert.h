#pragma once
// A gate's native alert: an English title and text, and the Vietnamese pair shown under a Vietnamese system
// language.
struct GateAlert {
    const char* title;
    const char* message;
    const char* titleVi;
    const char* messageVi;

    void Show() const;
};
