/*
 * Supplies the argument limits and the lookups that co-op calls use before they act. A handler
 * first asks whether a view id is acceptable, and a refusal is logged through the caller's own
 * Refusals record; the lookups turn ids into local objects and back, giving null or 0 when nothing
 * matches.
 */
#include "defense/CoopCalls.h"

#include "defense/CoopEnemy.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/ViewIds.h"

#include <limits>

namespace coop_calls {

engine::net::ArgSpec FieldPosition() { return engine::net::ArgSpec::Position(kFieldLimit); }

engine::net::ArgSpec Total() { return engine::net::ArgSpec::Int(0, std::numeric_limits<int>::max()); }

engine::net::ArgSpec Level(int last) { return engine::net::ArgSpec::Int(1, last); }

void Refusals::Refuse(const std::string& where, const std::string& method, int sender, const std::string& why) {
    // emplace reports true just for a new pair, so a repeat is silent even when its reason
    // differs.
    if (logged_.emplace(method, sender).second)
        engine::Log::Warn("{}: \"{}\" from player {} dropped: {}", where, method, sender, why);
}

bool FreshViewOf(int viewId, int sender, Refusals& r, const std::string& where, const std::string& method) {
    // Ownership is checked first: otherwise one player could take up an id from another's block.
    if (engine::net::ActorOfView(viewId) != sender) {
        r.Refuse(where, method, sender, "the view id is not the sender's");
        return false;
    }
    // Two objects under one id could not be told apart by later calls.
    if (engine::net::RoomService::Get().FindView(viewId)) {
        r.Refuse(where, method, sender, "the view id is in use");
        return false;
    }
    return true;
}

engine::GameObject* ObjectOfView(int viewId) {
    engine::net::NetworkView* view = engine::net::RoomService::Get().FindView(viewId);
    return view ? view->gameObject() : nullptr;
}

CoopEnemy* EnemyOfView(int viewId) {
    engine::GameObject* go = ObjectOfView(viewId);
    return go ? go->GetComponentInParent<CoopEnemy>() : nullptr;
}

int ViewIdOf(engine::GameObject* go) {
    auto* view = go ? go->GetComponentInParent<engine::net::NetworkView>() : nullptr;
    return view ? view->viewID() : 0;
}

EnemyController* LocalEnemy(engine::GameObject* go) {
    // A network view on the object or a parent means it can be named by id, so it does not count
    // as local.
    if (!go || go->GetComponentInParent<engine::net::NetworkView>()) return nullptr;
    auto* enemy = go->GetComponentInParent<EnemyController>();
    return enemy && !enemy->isdeath ? enemy : nullptr;
}

} // namespace coop_calls
