/*
 * Sets the view id on the medal's own object, reusing an existing view so that a repeated call
 * adds no second one.
 */
#include "defense/MedalPUN.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"

void MedalPUN::SetViewID(int viewId) {
    auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view) view = gameObject()->AddComponent<engine::net::NetworkView>();
    view->SetViewID(viewId);
}
