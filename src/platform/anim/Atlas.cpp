/*
 * Keeps atlases in a map owned by the current world, keyed by path, and hands them out as shared
 * read-only objects. Load goes through Find and only adds a warning on a miss.
 */
#include "platform/anim/Atlas.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <map>

namespace engine {
namespace {

struct AtlasLibrary : WorldService {
    std::map<std::string, std::shared_ptr<const Atlas>> atlases;
};

} // namespace

Atlas::Atlas(std::string path, std::vector<AtlasRegion> regions)
    : path_(std::move(path)), regions_(std::move(regions)) {}

// With duplicate names the first region wins. The pointer refers into this atlas, so it must not
// outlive it.
const AtlasRegion* Atlas::FindRegion(const std::string& name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

// Re-registering builds a new atlas; holders of the old shared pointer keep the old regions.
void Atlas::Register(const std::string& path, std::vector<AtlasRegion> regions) {
    World::Current().Service<AtlasLibrary>().atlases[path] = std::make_shared<const Atlas>(path, std::move(regions));
}

std::shared_ptr<const Atlas> Atlas::Find(const std::string& path) {
    auto& atlases = World::Current().Service<AtlasLibrary>().atlases;
    auto it = atlases.find(path);
    return it != atlases.end() ? it->second : nullptr;
}

std::shared_ptr<const Atlas> Atlas::Load(const std::string& path) {
    if (auto atlas = Find(path)) return atlas;
    Log::Warn("Atlas '{}' is not registered", path);
    return nullptr;
}

Attachment RegionAttachment(const AtlasRegion& region, float scale) {
    return {region.name, region.width * scale, region.height * scale, region.color};
}

} // namespace engine
