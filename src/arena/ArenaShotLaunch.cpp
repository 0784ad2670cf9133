/*
 * Packs a shot's force and mirror flag into three network values and, on Awake, reads them back
 * from the view's instantiation data. CheckArgs must accept the whole array before any value is
 * read by index or applied.
 */
#include "arena/ArenaShotLaunch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/CallRule.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

using engine::net::ArgSpec;

engine::net::NetArgs ArenaShotLaunch::Data(engine::Vector2 force, bool mirrored) {
    return {force.x, force.y, mirrored};
}

void ArenaShotLaunch::Awake() {
    const auto* view = GetComponent<engine::net::NetworkView>();
    if (!view) return;
    const engine::net::NetArgs& data = view->instantiationData;
    const std::string wrong = engine::net::CheckArgs(
        {ArgSpec::Float(-kMaxForce, kMaxForce), ArgSpec::Float(-kMaxForce, kMaxForce), ArgSpec::Bool()}, data);
    if (!wrong.empty()) {
        engine::Log::Warn("arena shot {}: launch data refused ({}); it stays put", view->viewID(), wrong);
        return;
    }
    force = {data[0].AsFloat(), data[1].AsFloat()};
    mirrored = data[2].AsBool();
    if (mirrored) {
        // Negating the absolute value makes x negative whatever its sign was: 2 and -2 both become
        // -2, where a plain negation would turn -2 back.
        const engine::Vector3 s = transform()->localScale();
        transform()->SetLocalScale({-std::abs(s.x), s.y, s.z});
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->AddForce(force);
}
