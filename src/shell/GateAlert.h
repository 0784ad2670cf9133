#pragma once
// A gate's native alert: a title and a text, named by their terms in the language files. It reads in
// Vietnamese under a Vietnamese system language and in English under any other, whatever language the
// interface shows.
struct GateAlert {
    // The terms are KEY + "_title" and KEY + "_text".
    const char* key;

    void Show() const;
};

// Every online gate's alert when the server does not answer.
inline constexpr GateAlert kNoConnectionAlert{"alert_no_connection"};
