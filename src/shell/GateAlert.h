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

// Every online gate's alert when the server does not answer.
inline constexpr GateAlert kNoConnectionAlert{"Network Connection Failed!", "Please check your internet connection!",
                                              "Kết nối!", "Xin vui lòng kiểm tra kết nối mạng!"};
