#pragma once
// Atlases: named lists of picture regions, registered under a resource path ("AtlasClothes/3") and
// loaded by it. Skins put regions onto slots as attachments; the placeholder renderer draws them as
// shapes of the region's size.
#include "platform/anim/SkeletonData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AtlasRegion {
    AtlasRegion() = default;
    AtlasRegion(std::string name_, float width_ = 0.f, float height_ = 0.f, std::optional<Color> color_ = std::nullopt)
        : name(std::move(name_)), width(width_), height(height_), color(color_) {}

    std::string name;
    float width = 0.f;
    float height = 0.f;
    std::optional<Color> color; // the placeholder's colour; none draws in the skeleton's own
};

class Atlas {
  public:
    Atlas(std::string path, std::vector<AtlasRegion> regions);

    const std::string& path() const { return path_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // nullptr when the atlas has no region of that name.
    const AtlasRegion* FindRegion(const std::string& name) const;

    // This world's atlases. Registering a path again replaces its atlas.
    static void Register(const std::string& path, std::vector<AtlasRegion> regions);
    // nullptr (logged) when nothing is registered under the path.
    static std::shared_ptr<const Atlas> Load(const std::string& path);
    // nullptr, silently, when nothing is registered under the path.
    static std::shared_ptr<const Atlas> Find(const std::string& path);

  private:
    std::string path_;
    std::vector<AtlasRegion> regions_;
};

// The attachment a slot shows for a region: named after it, its size times the skeleton's scale, in its colour.
Attachment RegionAttachment(const AtlasRegion& region, float scale);

} // namespace engine
