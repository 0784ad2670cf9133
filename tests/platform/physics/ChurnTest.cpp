// A busy world where handlers and game code destroy, deactivate, disable, switch, move and spawn
// things at random, with several fixed steps per frame. Checked: no contact call reaches a destroyed
// or inactive object or runs inside the Box2D step, Enter and Exit pair up per receiver, and the
// same seed replays the same calls. (Run under AddressSanitizer to see freed memory is not touched.)
#include "support/PhysicsFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace engine;
using testing_support::Scenario;

namespace {

// RunChurn builds a scene with a ground, walls, a trigger zone and 25 spawned objects, then
// alternates one random change by game code with a frame of one to three fixed steps. Agents on
// the objects write each contact call into the Log that g_log points to, check it there, and on
// Enter may change the scene from inside the handler. Every random choice draws from the one
// generator in the Log, so adding, dropping or reordering a draw changes the rest of the run. The
// tests look at the violations gathered and at whether a seed gives the same call list twice.
struct Churn;

// Lives on RunChurn's stack for one run. The agents find it through g_log, as they are created by
// the engine and get no constructor arguments.
struct Log {
    std::vector<std::string> calls;
    std::vector<std::string> violations;
    // Per receiving object and other collider's object (names are unique): open Enters of each kind.
    std::map<std::tuple<std::string, std::string, bool>, int> open;
    std::mt19937 rng;
    // Weak references, because handlers destroy objects at any time; dead ones are weeded out at
    // the start of each frame.
    std::vector<WeakRef<GameObject>> objects;
    // Only ever goes up, so a name is not used twice in a run and the open counts of a dead object
    // cannot mix with those of a new one.
    int spawned = 0;
};

thread_local Log* g_log = nullptr;

class Agent : public Behaviour {
  public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        Hear("CE", c.collider, false, +1);
        React(c.gameObject);
    }
    // Exits are recorded without a reaction, so changes to the scene from a handler come from
    // Enter alone.
    void OnCollisionExit2D(const Collision2D& c) override { Hear("CX", c.collider, false, -1); }
    void OnTriggerEnter2D(Collider2D* other) override {
        Hear("TE", other, true, +1);
        React(other->gameObject());
    }
    // A delta of 0 leaves the open count as it is, but the call still goes through the checks for
    // gone objects and for running inside the step.
    void OnTriggerStay2D(Collider2D* other) override { Hear("TS", other, true, 0); }
    void OnTriggerExit2D(Collider2D* other) override { Hear("TX", other, true, -1); }

  private:
    void Hear(const char* what, Collider2D* other, bool trigger, int delta) {
        Log& log = *g_log;
        GameObject* self = gameObject();
        // Covers the component, its object and any inactive parent, since each of them should stop
        // delivery.
        if (!alive() || !self->alive() || !self->activeInHierarchy())
            log.violations.push_back(std::string(what) + " to a gone object " + self->name());
        if (PhysicsWorld::Current().stepping()) log.violations.push_back("call inside the step");
        // Reading the other side must be safe: it is in memory until the end of the frame.
        const std::string otherName = other->gameObject()->name();
        log.calls.push_back(self->name() + "." + what + "(" + otherName + ")");
        // A missing key starts at 0. The trigger flag is part of the key, so a pair that changes
        // kind must close the old count and open a new one.
        int& n = log.open[{self->name(), otherName, trigger}];
        n += delta;
        // A second Enter without an Exit gives 2, and an Exit without an Enter gives -1; both are
        // reported.
        if (n < 0 || n > 1) log.violations.push_back(self->name() + " " + what + " unbalanced with " + otherName);
    }
    void React(GameObject* other) {
        Log& log = *g_log;
        // Values 6 to 11 do nothing, so about half of the Enters leave the scene alone and
        // contacts can last.
        switch (log.rng() % 12) {
        case 0:
            Destroy(other);
            break;
        case 1:
            Destroy(gameObject());
            break;
        case 2:
            // Forgotten first, because the object hears no Exit for what it touches. A count left
            // at 1 would reach 2 when it is activated and touches the same thing again.
            Forget(other), other->SetActive(false);
            break;
        case 3:
            if (auto* c = other->GetComponent<Collider2D>()) c->SetEnabled(false);
            break;
        case 4:
            // Switches the collider's kind while it is touching, so the old kind must end with an
            // Exit before the new one enters.
            if (auto* c = GetComponent<Collider2D>()) c->SetIsTrigger(!c->isTrigger());
            break;
        case 5:
            // Teleports the other side to a whole x from -5 to 4, above most of the scene, which
            // breaks its contacts from within a handler.
            other->transform().SetPosition({static_cast<float>(log.rng() % 10) - 5.f, 6.f});
            break;
        default:
            break;
        }
    }

  public:
    // An inactive object hears no Exit: its open contacts are dropped.
    static void Forget(GameObject* go) {
        // Direct children are enough: the deepest tree built here is an object with one arm.
        std::vector<std::string> tree{go->name()};
        for (Transform* t : go->transform().children())
            tree.push_back(t->gameObject().name());
        // Only entries where the tree is the receiver are dropped. What others hold open about it
        // stays, since they do hear the Exit. erase returns the next iterator, so the loop does
        // not advance a dead one.
        for (auto it = g_log->open.begin(); it != g_log->open.end();)
            it = std::find(tree.begin(), tree.end(), std::get<0>(it->first)) != tree.end() ? g_log->open.erase(it)
                                                                                           : std::next(it);
    }
};

GameObject* Spawn(Log& log) {
    // Each draw that shapes the object has its own statement, which fixes their order; as
    // arguments of one call, the order would be up to the compiler.
    const int kind = static_cast<int>(log.rng() % 5);
    // Gives x from -5 to 4.9, between the walls at -8 and 8.
    const float x = static_cast<float>(log.rng() % 100) / 10.f - 5.f;
    const float y = 1.f + static_cast<float>(log.rng() % 60) / 10.f;
    GameObject* go = GameObject::Create("o" + std::to_string(log.spawned++));
    go->transform().SetPosition({x, y});
    go->SetLayer(static_cast<int>(log.rng() % 3));
    switch (kind) {
    case 0:
        go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
        break;
    case 1:
        go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        break;
    case 2:
        go->AddComponent<CapsuleCollider2D>()->SetSize({0.4f, 0.9f});
        break;
    case 3: {
        go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        GameObject* arm = GameObject::Create(go->name() + "arm", &go->transform());
        arm->transform().SetLocalPosition({0.5f, 0.f});
        arm->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        arm->AddComponent<Agent>(); // the arm only: its body's object would hear both colliders' contacts
        break;
    }
    default:
        go->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        break;
    }
    // Added after the colliders, so they, the arm's included, have to be taken over by a body that
    // arrives late.
    auto* rb = go->AddComponent<Rigidbody2D>();
    if (log.rng() % 6 == 0) rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({static_cast<float>(log.rng() % 7) - 3.f, 0.f});
    if (kind != 3) go->AddComponent<Agent>();
    log.objects.emplace_back(go);
    return go;
}

std::vector<std::string> RunChurn(uint32_t seed, int frames, std::vector<std::string>& violations) {
    Scenario world;
    Log log;
    log.rng.seed(seed);
    // Set before the first Agent exists, since Hear and Forget use the pointer without checking
    // it.
    g_log = &log;
    // Objects get a random layer from 0 to 2, so this makes some overlaps silent and lets a later
    // layer change start or end a contact.
    Physics2D::IgnoreLayerCollision(1, 2);
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{-8.f, 0.f}, {8.f, 0.f}});
    ground->AddComponent<Agent>();
    for (float x : {-8.f, 8.f}) {
        GameObject* wall = GameObject::Create(x < 0.f ? "wallL" : "wallR");
        wall->transform().SetPosition({x, 5.f});
        wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 10.f});
    }
    GameObject* zone = GameObject::Create("zone");
    zone->transform().SetPosition({0.f, 2.f});
    zone->AddComponent<CircleCollider2D>()->SetRadius(2.f);
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    zone->AddComponent<Agent>();
    for (int i = 0; i < 25; ++i)
        Spawn(log);

    for (int f = 0; f < frames; ++f) {
        // Game code between frames: spawn, re-activate, re-enable, poke.
        std::erase_if(log.objects, [](const WeakRef<GameObject>& go) { return !go; });
        // The second draw happens only when there is room. That still replays, because the number
        // of objects follows from the seed as well.
        if (log.objects.size() < 30 && log.rng() % 3 == 0) Spawn(log);
        if (!log.objects.empty()) {
            // Dead references were just removed, so the pointer is good. Inactive objects remain
            // in the list, which is how they get activated again.
            GameObject* go = log.objects[log.rng() % log.objects.size()].get();
            switch (log.rng() % 8) {
            case 0:
                go->SetActive(true);
                break;
            // Several steps in one frame let contacts begin and end before objects destroyed in
            // that frame are gone.
            case 1:
                if (auto* c = go->GetComponent<Collider2D>()) c->SetEnabled(true);
                break;
            case 2:
                Agent::Forget(go), go->SetActive(false);
                break;
            case 3:
                // Stretches x by 0.5 to 2.3, which changes the collider's shape while it may be
                // touching something.
                go->transform().SetLocalScale({0.5f + static_cast<float>(log.rng() % 10) / 5.f, 1.f, 1.f});
                break;
            case 4:
                go->SetLayer(static_cast<int>(log.rng() % 3));
                break;
            case 5:
                if (auto* rb = go->GetComponent<Rigidbody2D>()) rb->AddForce({0.f, 40.f}, ForceMode2D::Impulse);
                break;
            default:
                break;
            }
        }
        // Frames of 1 to 3 fixed steps.
        World::Current().Frame(0.02f * static_cast<float>(1 + log.rng() % 3));
        (void)Physics2D::RaycastAll({-8.f, 1.f}, {1.f, 0.f});
    }
    violations = log.violations;
    // The Log is about to go out of scope, so the pointer to it is cleared first.
    g_log = nullptr;
    return log.calls;
}

TEST(Churn, NoCallReachesAGoneObjectAndEnterAndExitPairUp) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::vector<std::string> violations;
        const auto calls = RunChurn(seed, 400, violations);
        // A run with hardly any contacts would have no violations either, so a minimum of calls is
        // required.
        EXPECT_GT(calls.size(), 100u) << "seed " << seed;
        std::string report;
        // The report stops after 20 entries, since one fault tends to cause many more; the check
        // itself looks at the whole list.
        for (size_t i = 0; i < violations.size() && i < 20; ++i)
            report += violations[i] + "\n";
        EXPECT_TRUE(violations.empty()) << "seed " << seed << ":\n" << report;
    }
}

TEST(Churn, TheSameSeedReplaysTheSameCalls) {
    std::vector<std::string> v1, v2;
    const auto a = RunChurn(7, 300, v1);
    const auto b = RunChurn(7, 300, v2);
    // Compares text and order of all calls. Anything that depended on addresses or leftover state
    // from the first run would show here.
    EXPECT_EQ(a, b);
}

} // namespace
