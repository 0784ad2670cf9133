/*
 * Passes the layer and order set on the component to the trail on its own object, if it has one.
 */
#include "hero/SetlayerTrail.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TrailRenderer.h"

void SetlayerTrail::Start() {
    if (auto* trail = gameObject()->GetComponent<engine::TrailRenderer>()) {
        trail->SetSortingLayerName(nameLayer);
        trail->SetSortingOrder(Orderlayer);
    }
}
