/*
 * Keeps the sprite collections in a service of the current world, so each world has its own set.
 * Register builds a collection from its names and stores it; Find hands out a pointer into that
 * map.
 */
#include "platform/ui/SpriteCollection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <map>

namespace engine {
namespace {

struct Collections : WorldService {
    std::map<std::string, SpriteCollection> byName;
};

} // namespace

SpriteCollection::SpriteCollection(std::string name, const std::vector<std::string>& spriteNames)
    : name_(std::move(name)) {
    for (const std::string& s : spriteNames) {
        if (s.empty()) {
            Log::Warn("sprite collection {}: empty sprite name skipped", name_);
            continue;
        }
        names_.insert(s);
    }
}

void SpriteCollection::Register(const std::string& name, const std::vector<std::string>& spriteNames) {
    if (name.empty()) {
        Log::Warn("sprite collection without a name; not registered");
        return;
    }
    auto& byName = World::Current().Service<Collections>().byName;
    // Replacing assigns into the existing map entry, so a pointer from an earlier Find sees the
    // new names, and adding other collections does not move it.
    byName.insert_or_assign(name, SpriteCollection(name, spriteNames));
}

const SpriteCollection* SpriteCollection::Find(const std::string& name) {
    auto& byName = World::Current().Service<Collections>().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

} // namespace engine
