#include "arena/ArenaFighter.h"

#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"

#include <algorithm>

std::vector<engine::WeakRef<ArenaFighter>>& ArenaFighter::listPlayerArena() {
    static thread_local std::vector<engine::WeakRef<ArenaFighter>> list;
    return list;
}

void ArenaFighter::ForgetDestroyed() {
    auto& list = listPlayerArena();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& f) { return !f; }), list.end());
}

void ArenaFighter::Start() { listPlayerArena().emplace_back(this); }

bool ArenaFighter::IsMine() const {
    const auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    return view && view->IsMine();
}

ArenaFighter* ArenaFighter::Local() {
    for (const auto& f : listPlayerArena())
        if (f && f->IsMine()) return f.get();
    return nullptr;
}
