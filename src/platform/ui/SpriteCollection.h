#pragma once
// A named set of sprite names, registered in code by the content of a world. A sprite takes its
// picture by name from one collection, so a misspelt name is caught where it is set.
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteCollection {
  public:
    SpriteCollection(std::string name, const std::vector<std::string>& spriteNames);

    // Registers a collection in this world, replacing one of the same name.
    static void Register(const std::string& name, const std::vector<std::string>& spriteNames);
    // nullptr when no collection of that name is registered.
    static const SpriteCollection* Find(const std::string& name);

    const std::string& name() const { return name_; }
    bool Contains(const std::string& spriteName) const { return names_.contains(spriteName); }

  private:
    std::string name_;
    std::set<std::string> names_;
};

} // namespace engine
