#pragma once
// View ids: each player allocates from its own block (actor number × kViewIdsPerActor + 1 …);
// ids below kViewIdsPerActor belong to the scene and to room objects, controlled by the master.
namespace engine::net {

constexpr int kViewIdsPerActor = 1000;
constexpr int kMaxActors = 2000;
constexpr int kMaxViewId = kViewIdsPerActor * (kMaxActors + 1) - 1;

constexpr int ActorOfView(int viewId) { return viewId / kViewIdsPerActor; }

} // namespace engine::net
