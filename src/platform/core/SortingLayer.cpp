/*
 * Keeps the layer names as a service of the current world, where a layer's value is its index in
 * the list. Names are only appended, so a value that SortingLayerName has stored stays right for
 * as long as that world lives.
 */
#include "platform/core/SortingLayer.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {
namespace {

struct SortingLayers : WorldService {
    std::vector<std::string> names{SortingLayer::kDefault};
};

std::vector<std::string>& Layers() { return World::Current().Service<SortingLayers>().names; }

} // namespace

int SortingLayer::Add(const std::string& name) {
    std::vector<std::string>& layers = Layers();
    // In a fresh world the first new name is appended at index 1; adding it again finds 1 and
    // leaves the list alone.
    if (const int value = ValueOf(name); value >= 0) return value;
    layers.push_back(name);
    return static_cast<int>(layers.size()) - 1;
}

int SortingLayer::ValueOf(const std::string& name) {
    const std::vector<std::string>& layers = Layers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

std::vector<std::string> SortingLayer::Names() { return Layers(); }

bool SortingLayerName::Set(const std::string& name) {
    const int value = SortingLayer::ValueOf(name);
    if (value < 0) {
        Log::Warn("no sorting layer \"{}\"; the drawable stays on \"{}\"", name, name_);
        return false;
    }
    name_ = name;
    value_ = value;
    return true;
}

} // namespace engine
