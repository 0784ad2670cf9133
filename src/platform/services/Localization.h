#pragma once
// The interface language, named by the English word the device uses for its system language ("English",
// "Vietnamese", ...), and the localised terms of each language (assets/lang/<language>.json). One current
// language per world (thread); the term tables are read once and shared.
#include <string>
#include <vector>

namespace engine {

class Localization {
  public:
    // For a name that is not one of the game's languages: false, logged, and the interface falls back to English.
    static bool SetLanguage(const std::string& englishName);
    // The language last set; the system language until then.
    static std::string CurrentLanguage();
    // The device language from LC_ALL, LC_MESSAGES or LANG (first one set), e.g. "vi_VN.UTF-8" -> "Vietnamese";
    // "English" for a language the game does not offer or none at all.
    static std::string SystemLanguage();
    // The game's ten languages, in the order the language dialog offers them.
    static std::vector<std::string> LanguageNames();
    // The text of a term in the current language; a term the language lacks reads in English, and a term
    // English lacks reads as its key (logged).
    static std::string Term(const std::string& key);
    // The same in a named language, whatever the current one is.
    static std::string TermIn(const std::string& language, const std::string& key);
    // Reads the term tables now rather than on the first Term, so that no frame of play waits for them.
    static void Preload();
};

} // namespace engine
