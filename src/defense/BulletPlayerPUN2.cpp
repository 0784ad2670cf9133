/*
 * Finds or adds the object's network view on first need, so SetViewID works even before Awake,
 * while ViewID adds nothing and gives 0 until then.
 */
#include "defense/BulletPlayerPUN2.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"

void BulletPlayerPUN2::Awake() { View(); }

engine::net::NetworkView& BulletPlayerPUN2::View() {
    if (!view_) view_ = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view_) view_ = gameObject()->AddComponent<engine::net::NetworkView>();
    return *view_;
}

void BulletPlayerPUN2::SetViewID(int viewId) { View().SetViewID(viewId); }

int BulletPlayerPUN2::ViewID() const { return view_ ? view_->viewID() : 0; }
