#pragma once
// The interface language, named by the English word the device uses for its system language ("English",
// "Vietnamese", ...). One current language per world (thread).
#include <string>

namespace engine {

class Localization {
  public:
    // False, logged, for a name that is not one of the game's languages; the current language stays.
    static bool SetLanguage(const std::string& englishName);
    // The language last set; the system language until then.
    static std::string CurrentLanguage();
    // The device language from LC_ALL, LC_MESSAGES or LANG (first one set), e.g. "vi_VN.UTF-8" -> "Vietnamese";
    // "English" for a language the game does not offer or none at all.
    static std::string SystemLanguage();
};

} // namespace engine
