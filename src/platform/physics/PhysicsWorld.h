#pragma once
// The per-world 2D simulation over Box2D: World::Current().Service<PhysicsWorld>() (or
// PhysicsWorld::Current()). It owns the b2World (gravity (0, -9.81)) and the static world body,
// and registers its step in FramePhase::FixedStep, after the FixedUpdate calls. Each fixed step:
//   1. sync: destroyed colliders and bodies leave (Exit to what they touched), moved transforms
//      teleport their bodies, edited or re-parented colliders are rebuilt, layer changes refilter;
//   2. forces added since the last step are applied, then one b2World::Step of Time::fixedDeltaTime;
//   3. moving bodies write their poses back to their transforms (parents first);
//   4. the contacts copied out during the step are delivered: Exit, then Enter, then trigger Stay
//      (every step while overlapping), to the components of the collider's object and of its
//      body's object. Nothing is delivered from inside Box2D, to a destroyed or inactive object,
//      or for a pair one of whose objects was destroyed or deactivated before delivery.
// Pairs are delivered in a fixed order (by collider creation), so runs replay exactly. Layer pairs the
// matrix ignores never become Box2D contacts, so they cost no narrow phase and no bookkeeping; a step
// allocates nothing per pair that stays touching.
// Box2D's own profiling timer reads no clock here (PhysicsWorld.cpp): b2World::GetProfile reports zeros.
// Sources: PhysicsWorld.cpp (world, bodies, fixtures, the step, the matrix, Box2D's timer), PhysicsContacts.cpp
// (contact bookkeeping and delivery), PhysicsQueries.cpp (casts and overlaps).
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2Shape;
struct b2Transform;

namespace engine {

class PhysicsWorld : public WorldService {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();

    // One fixed step (what the FixedStep system runs).
    void Step(float dt);
    // Wall seconds spent inside Box2D's own step since this world began: what a run costs at the least,
    // however cheap everything around the simulation becomes.
    double simulationSeconds() const { return simulationSeconds_; }
    // Brings moved transforms and edited colliders into the simulation (no callbacks).
    void SyncTransforms();
    void SyncForQuery() {
        if (autoSyncTransforms) SyncTransforms();
    }

    // Settings (see Physics2D).
    Vector2 gravity{0.f, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSyncTransforms = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    int GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, int mask);
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;

    // Queries (callers sync first).
    struct QueryFilter {
        int layerMask = -1;
        float minDepth, maxDepth;
    };
    std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter,
                                      bool all);
    std::vector<RaycastHit2D> CastBox(Vector2 origin, Vector2 size, float angleDeg, Vector2 direction, float distance,
                                      const QueryFilter& filter, bool all);
    std::vector<RaycastHit2D> CastCircle(Vector2 origin, float radius, Vector2 direction, float distance,
                                         const QueryFilter& filter, bool all);
    std::vector<Collider2D*> OverlapBox(Vector2 center, Vector2 size, float angleDeg, const QueryFilter& filter,
                                        bool all);
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, const QueryFilter& filter, bool all);
    std::vector<Collider2D*> OverlapPoint(Vector2 point, const QueryFilter& filter, bool all);

    // Touching state as of the last step.
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    std::vector<Collider2D*> Touching(const Collider2D* c) const;

    // Component plumbing.
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool deliverExits = true);
    void ColliderShapeChanged(Collider2D* c);
    void ColliderTriggerChanged(Collider2D* c);
    void ColliderMaterialChanged(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    void TeleportBody(Rigidbody2D* rb);

    // The enabled body a collider belongs to by the hierarchy (nearest on its object or an ancestor).
    Rigidbody2D* FindAttachedBody(const Collider2D* c) const;
    std::vector<Collider2D*> CollidersOf(const Rigidbody2D* rb) const;

    b2World& b2world() { return *world_; }
    // True only inside b2World::Step (nothing of the game runs then).
    bool stepping() const { return stepping_; }
    b2Body* groundBody() const { return ground_; }
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    // Pairs currently reported as touching (for tests and debug views).
    size_t touchingPairCount() const;
    // Bodies re-placed because their transform moved, since this world began (for tests and debug views).
    size_t teleportCount() const { return teleports_; }

  private:
    class Listener;
    friend class Listener;
    using PairKey = std::pair<uint64_t, uint64_t>;
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return static_cast<size_t>((k.first * 0x9E3779B97F4A7C15ull) ^ (k.second + (k.first << 6)));
        }
    };
    struct Snapshot {
        std::vector<ContactPoint2D> points; // normal from a to b; collider fields unset
        Vector2 velocityA, velocityB;
        bool taken = false;
        // Keeps the points' storage for the pair's next contact.
        void Clear() {
            points.clear();
            velocityA = velocityB = {};
            taken = false;
        }
    };
    struct Pair {
        Collider2D* a = nullptr; // lower id
        Collider2D* b = nullptr;
        int touching = 0;      // touching b2Contacts between their fixtures
        bool begun = false;    // began touching during this step
        bool reported = false; // Enter delivered, Exit owed
        bool reportedTrigger = false;
        bool entered[2] = {false, false}; // sides that received Enter
        Snapshot snap;
    };
    enum class EventKind { Enter, Exit, Stay };
    struct Event {
        EventKind kind;
        PairKey key;
        bool trigger;
    };

    void Sync(bool removeDead);
    void BuildFixtures(Collider2D* c, Rigidbody2D* rb, std::vector<Collider2D::Shape> shapes);
    void DestroyFixtures(Collider2D* c);
    void ComputeShapes(const Collider2D* c, const Rigidbody2D* rb, std::vector<Collider2D::Shape>& out) const;
    static int LayerIndex(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0; }
    void WakeAround(b2Fixture* f);
    void RefilterAll();
    void Refilter(Collider2D* c);
    void PreStep(float dt);
    void PostStep();
    void WriteBack();
    void Deliver();
    void DeliverEnter(const PairKey& key, bool trigger);
    void DeliverStay(const PairKey& key);
    void DeliverExit(const PairKey& key);
    void DeliverExitOf(const Pair& p, bool trigger);
    Collision2D MakeCollision(const Pair& p, int side, bool withContacts) const;
    // The components of SELF's object and of its body's object whose class has HOOK, each called with F.
    template <class F>
    void ForEachReceiver(Collider2D* self, Component::Hook hook, F&& f, const PairKey* live = nullptr);
    bool Participating(const Collider2D* c) const;
    bool Passes(const Collider2D* c, const QueryFilter& filter) const;
    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    std::vector<RaycastHit2D> CastShape(const b2Shape& shape, const b2Transform& xf, Vector2 origin, Vector2 direction,
                                        float distance, const QueryFilter& filter, bool all);
    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& xf, const QueryFilter& filter,
                                          bool all);
    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);

    World* owner_ = nullptr;
    int systemId_ = 0;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    uint64_t nextId_ = 1;
    std::vector<Collider2D*> colliders_; // registration order
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<PairKey, Pair, PairHash> pairs_;
    std::unordered_set<PairKey, PairHash> ignoredPairs_;
    // Scratch of Sync, WriteBack, Deliver and ForEachReceiver, kept so that a step allocates nothing once warm.
    std::vector<Event> exits_, enters_, stays_, lateExits_;
    std::vector<Component*> receivers_; // a stack: handlers may deliver again (a removed collider's Exits)
    struct Moving {
        int depth;
        size_t index; // in bodies_
        Rigidbody2D* body;
    };
    std::vector<Moving> moving_; // WriteBack's order of every body, kept while no body and no parent link changes
    bool movingValid_ = false;
    unsigned movingHierarchy_ = 0;                // the hierarchy version moving_ was made at
    std::vector<Collider2D::Shape> shapeScratch_; // Sync's shapes of a moved collider, to compare with the built
    std::array<uint32_t, 32> layerMatrix_{};      // bit b of row a: layers a and b collide
    bool attachDirty_ = false;
    bool stepping_ = false; // inside b2World::Step
    double simulationSeconds_ = 0.0;
    size_t teleports_ = 0;
    bool syncing_ = false;
};

} // namespace engine
