/*
 * Passes the layer and order set on the component to the text on its own object, if it has one.
 */
#include "hero/SetLayerTextMesh.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TextMesh.h"

void SetLayerTextMesh::Start() {
    if (auto* text = gameObject()->GetComponent<engine::TextMesh>()) {
        text->SetSortingLayerName(layer);
        text->SetSortingOrder(order);
    }
}
