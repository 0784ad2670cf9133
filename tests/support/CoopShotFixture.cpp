/*
 * Builds the bodies that co-op shots are tried on and fired from. Targets come out of one helper
 * that gives them a tag, a place and a trigger box, and each maker then adds the component that
 * records what reaches it. The fighter is instead registered as a template, so its body is put
 * together when the match spawns it, and its stats are set on the spawned copy afterwards.
 */
#include "support/CoopShotFixture.h"

#include "defense/DefensePUN.h"
#include "defense/PlayerPUNShots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

namespace testing_support {
namespace {

// The box is shifted up by half its height, so the given position is its foot: placed at y = -2,
// it covers -2 to -0.4.
engine::GameObject& Boxed(const std::string& name, const std::string& tag, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.8f, 1.6f});
    box->SetOffset({0.f, 0.8f});
    box->SetIsTrigger(true);
    return *go;
}

} // namespace

void ShotFighter::Awake() { shots = MakePlayerPUNShots(*this); }

void Arm(ShotFighter& f, int idGun, int idWp, int gunDamage, int wpDamage, int bullets, bool right) {
    f.idGun = idGun;
    f.idWp = idWp;
    f.damagePlayerGun = gunDamage;
    f.damagePlayerWp = wpDamage;
    f.countBullet = bullets;
    f.isright = right;
}

ShotEnemy& MakeShotEnemy(float x, const std::string& tag) {
    engine::GameObject& go = Boxed("ShotEnemy", tag, {x, -2.05f, 0.f});
    // A moving body, as an enemy's: a zone that stands still (a static body) meets it.
    auto* body = go.GetComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Without gravity and rotation the dynamic body keeps the height and upright stance it was
    // placed in, instead of falling or tipping over.
    body->SetGravityScale(0.f);
    body->SetFreezeRotation(true);
    GameManager::AllEnemy.emplace_back(&go);
    return *go.AddComponent<ShotEnemy>();
}

ShotCastle& MakeShotCastle(float x) {
    return *Boxed("ShotCastle", "MyTower", {x, -2.f, 0.f}).AddComponent<ShotCastle>();
}

engine::GameObject& MakeTagged(const std::string& tag, float x, float y) { return Boxed(tag, tag, {x, y, 0.f}); }

void RegisterShotFighter() {
    engine::Resources::Register(DefensePUN::kFighterTemplate, [](engine::GameObject& go) {
        go.SetTag("Player");
        go.AddComponent<engine::net::NetworkView>();
        auto* body = go.AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = go.AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.8f, 1.6f});
        box->SetOffset({0.f, 0.8f});
        box->SetIsTrigger(true);
        go.AddComponent<ShotFighter>();
    });
}

} // namespace testing_support
