#pragma once
// The localised terms of one language: a JSON object of term key to text, one file per language.
#include <map>
#include <optional>
#include <string>

namespace engine {

class TermTable {
  public:
    // Empty for a missing file; a malformed file is logged and gives an empty table, and an entry whose text is
    // not a string is logged and left out.
    static TermTable LoadFile(const std::string& path);

    const std::string* Find(const std::string& key) const;
    size_t size() const { return terms_.size(); }

  private:
    std::map<std::string, std::string> terms_;
};

} // namespace engine
