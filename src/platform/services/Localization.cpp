/*
 * Chooses the interface language and looks up its terms. The language is the one set on this
 * thread or, until then, the one the locale variables point to. A term is sought in that
 * language's table, then in English, and at last the key itself is returned. The tables are loaded
 * together on first use and shared by all threads.
 */
#include "platform/services/Localization.h"
#include "platform/core/AssetsDir.h"

#include "platform/core/Log.h"
#include "platform/services/TermTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string_view>

namespace engine {
namespace {

struct Language {
    std::string_view code; // ISO 639-1
    std::string_view name;
};

// Two codes may share a name, as "id" and "in" do. The order of first appearance is the order
// LanguageNames() returns.
constexpr std::array<Language, 11> kLanguages{{
    {"en", "English"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"zh", "Chinese"},
    {"id", "Indonesian"},
    {"in", "Indonesian"}, // the old code some systems still report
    {"th", "Thai"},
    {"vi", "Vietnamese"},
    {"ko", "Korean"},
    {"ja", "Japanese"},
    {"ru", "Russian"},
}};

// Has to be one of the names in kLanguages, or its table would not be loaded and the second lookup
// in TermIn would find nothing.
constexpr std::string_view kFallback = "English";

// Empty means that no language was set on this thread.
thread_local std::string current;

bool Offered(std::string_view name) {
    return std::any_of(kLanguages.begin(), kLanguages.end(), [&](const Language& l) { return l.name == name; });
}

// The first locale variable that is set and not empty, as POSIX orders them.
std::string_view LocaleSetting() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

using TermTables = std::map<std::string, TermTable, std::less<>>;

// Read once per process: the tables never change while the game runs.
const TermTables& Tables() {
    // The language runs this initialiser once even if several threads arrive together; the others
    // wait for it. After that the tables are read without a lock.
    static const TermTables tables = [] {
        TermTables loaded;
        for (const std::string& name : Localization::LanguageNames())
            loaded.emplace(name, TermTable::LoadFile(engine::AssetsDir() + "/lang/" + name + ".json"));
        return loaded;
    }();
    return tables;
}

// Null stands both for an unknown language and for a term the language lacks, so TermIn falls back
// alike in either case.
const std::string* FindTerm(std::string_view language, const std::string& key) {
    const TermTables& tables = Tables();
    auto it = tables.find(language);
    return it == tables.end() ? nullptr : it->second.Find(key);
}

} // namespace

bool Localization::SetLanguage(const std::string& englishName) {
    if (!Offered(englishName)) {
        Log::Warn("localisation: no language named '{}'; the interface falls back to {}", englishName, kFallback);
        // The fallback replaces the language set before; a bad name does not leave the old choice
        // in place.
        current = kFallback;
        return false;
    }
    current = englishName;
    return true;
}

std::string Localization::CurrentLanguage() { return current.empty() ? SystemLanguage() : current; }

std::string Localization::SystemLanguage() {
    const std::string_view locale = LocaleSetting();
    // Cuts off region, encoding and variant: "pt-BR" becomes "pt". With no separator, as in "ja",
    // the whole text is the code. "C.UTF-8" becomes "C", which matches no entry and ends in the
    // fallback.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const Language& l : kLanguages)
        if (l.code == code) return std::string(l.name);
    return std::string(kFallback);
}

std::vector<std::string> Localization::LanguageNames() {
    std::vector<std::string> names;
    // Skips a name already taken, so the eleven entries give ten names. The search is linear to
    // keep the table's order.
    for (const Language& l : kLanguages)
        if (std::find(names.begin(), names.end(), l.name) == names.end()) names.emplace_back(l.name);
    return names;
}

std::string Localization::Term(const std::string& key) { return TermIn(CurrentLanguage(), key); }

std::string Localization::TermIn(const std::string& language, const std::string& key) {
    if (const std::string* text = FindTerm(language, key)) return *text;
    if (const std::string* text = FindTerm(kFallback, key)) return *text;
    Log::Warn("localisation: no term \"{}\"", key);
    return key;
}

// The call is made for its side effect of loading the tables; the result is not needed.
void Localization::Preload() { Tables(); }

} // namespace engine
