/*
 * Finds a layer's number by searching kPhysicsLayers; if the engine knows that number by another
 * name, the whole table is applied before the number is returned.
 */
#include "content/templates/PhysicsLayers.h"

#include "platform/core/Log.h"

namespace content {

int PhysicsLayer(std::string_view name) {
    for (const engine::LayerName& entry : kPhysicsLayers)
        if (entry.name == name) {
            if (engine::LayerMask::LayerToName(entry.layer) != name) engine::LayerMask::NameLayers(kPhysicsLayers);
            return entry.layer;
        }
    engine::Log::Error("no physics layer \"{}\" in the layer table; the default layer stands in", name);
    return 0;
}

} // namespace content
