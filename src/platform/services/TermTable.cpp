/*
 * Loads one language's terms from a JSON file into a map and looks them up by key. A missing,
 * refused or malformed file gives an empty table, so callers need no separate error path: every
 * lookup then simply finds nothing.
 */
#include "platform/services/TermTable.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

TermTable TermTable::LoadFile(const std::string& path) {
    TermTable table;
    const DataFile file = DataFile::Read(path);
    if (file.status == DataFile::Status::Missing) {
        Log::Warn("localisation: no term file {}", path);
        return table;
    }
    if (file.status == DataFile::Status::Refused) {
        Log::Error("localisation: the term file {} is refused ({}); its language falls back to English", path,
                   file.error);
        return table;
    }
    const nlohmann::json json = nlohmann::json::parse(file.text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("localisation: {} is not a JSON object of terms; its language falls back to English", path);
        return table;
    }
    for (const auto& [key, text] : json.items()) {
        // One bad entry is skipped on its own; the remaining terms still load.
        if (!text.is_string()) {
            Log::Error("localisation: term \"{}\" in {} is not a text; left out", key, path);
            continue;
        }
        table.terms_.emplace(key, text.get<std::string>());
    }
    return table;
}

// Returns null for an unknown key. The pointer leads into the table's own map, so it must not be
// used after the table is gone.
const std::string* TermTable::Find(const std::string& key) const {
    auto it = terms_.find(key);
    return it == terms_.end() ? nullptr : &it->second;
}

} // namespace engine
