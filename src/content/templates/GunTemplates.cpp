/*
 * Describes the hero's shots, cartridge and blast as code: each builder dresses an empty object
 * with bodies, sprites, skeletons and particles. RegisterGunTemplates stores those builders under
 * resource paths, after it has set up the sorting layer, the sprite names and the cartridge's
 * collisions. AddHeroGuns then loads most of the paths into the hero's template fields, so
 * registration has to come first. ShotBody and Shot are open to other templates too, and give
 * every projectile the same weightless trigger body.
 */
#include "content/templates/GunTemplates.h"

#include "combat/BulletController.h"
#include "content/templates/LootTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "hero/CompleteAnim.h"
#include "hero/CompleteSpriteAnim.h"
#include "hero/HeroSkeletonRules.h"
#include "hero/PlayerController.h"
#include "hero/SetlayerTrail.h"
#include "hero/SoundMusicAttack2.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/SortingLayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimator.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TrailRenderer.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kCartoucheLayer = "Cartouche";
constexpr const char* kEffectAnimation = "animation";
constexpr int kShotOrder = 4;
constexpr int kEffectOrder = 5;
constexpr float kBeam = 6.f;      // the laser's reach ahead of its muzzle
constexpr float kElectric = 6.2f; // the electric beam's reach
constexpr engine::Color kNoteColor{0.6f, 0.9f, 1.f, 1.f};
constexpr engine::Color kSparkColor{0.7f, 0.8f, 1.f, 1.f};

// The position is local to PARENT, so the child follows its parent's moves and turns; a beam
// placed at positive x stays ahead of a muzzle that is aimed elsewhere.
GameObject* Child(GameObject& parent, const std::string& name, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// SPRITE has to be one of the names that RegisterGunTemplates lists for kShotSprites. Only the
// order is set here, not a sorting layer.
engine::Sprite* Look(GameObject& go, const char* sprite, Vector2 size, int order = kShotOrder) {
    auto* look = go.AddComponent<engine::Sprite>(kShotSprites, sprite, size);
    look->SetSortingOrder(order);
    return look;
}

// The sorting goes through a SetlayerTrail component rather than straight to the renderer as in
// Particles. Order 3 on the effect layer keeps trails under the particles, which use order 5 on
// the same layer.
void Trail(GameObject& go, engine::Color color) {
    auto* trail = go.AddComponent<engine::TrailRenderer>();
    trail->time = 0.12f;
    trail->width = 0.06f;
    trail->color = color;
    auto* layer = go.AddComponent<SetlayerTrail>();
    layer->nameLayer = kEffectLayer;
    layer->Orderlayer = kShotOrder - 1;
}

// Returns the system so that the caller can set the spread, which is not set here. About rate
// times life particles live at once, and each travels speed times life: the guitar's hold, with
// 30, 5 and 0.8, keeps about 24 alive and throws them 4 units.
engine::ParticleSystem* Particles(GameObject& go, float rate, float speed, float life, engine::Color color) {
    auto* p = go.AddComponent<engine::ParticleSystem>();
    p->rate = rate;
    p->speed = speed;
    p->lifetime = life;
    p->color = color;
    p->SetSortingLayerName(kEffectLayer);
    p->SetSortingOrder(kEffectOrder);
    return p;
}

// The box is solid, not a trigger, and has the size of the picture, so the cartridge comes to rest
// where it seems to touch the floor. LAYER must be the one whose collision mask
// RegisterGunTemplates narrows.
void BuildCartouche(GameObject& go, int layer) {
    go.SetLayer(layer);
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetMass(1.f);
    body->SetGravityScale(1.f);
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.12f, 0.05f});
    Look(go, "cartouche", {0.12f, 0.05f});
}

// The laser hurts from its muzzle on; its beam is drawn ahead of it.
void BuildLaze(GameObject& go) {
    // Half the reach, so 3 units ahead: a beam 6 long and centred there runs from the muzzle at 0
    // to 6. Changing kBeam moves this centre but does not stretch the skeleton.
    GameObject* beam = Child(go, "Beam", {kBeam / 2.f, 0.f, 0.f});
    auto* skeleton = beam->AddComponent<engine::SkeletonAnimation>("EffectGP/laze");
    skeleton->sorting = kEffectOrder;
    skeleton->state.SetAnimation(0, kEffectAnimation, false);
    // CompleteAnim sits on the root while the skeleton is on the child, so it has to be handed the
    // skeleton. Its type keeps the default here, unlike the hammer's blast.
    auto* effect = go.AddComponent<CompleteAnim>();
    effect->skeleton = skeleton;
}

// The hold effect of the guitar: rings of notes, with a hum of its own that stays silent while sound is off.
void BuildMusic2(GameObject& go) {
    Particles(go, 30.f, 5.f, 0.8f, kNoteColor)->spreadDeg = 12.f;
    GameObject* ring = Child(go, "Ring", {0.3f, 0.f, 0.f});
    Look(*ring, "note_ring", {0.6f, 0.6f}, kEffectOrder);
    // A wide 60 degree spray around the ring, against the narrow 12 degree stream that the root
    // sends out.
    Particles(*ring, 12.f, 2.f, 0.5f, kNoteColor)->spreadDeg = 60.f;
    auto* hum = go.AddComponent<engine::AudioSource>();
    hum->clip = engine::AudioClip::Effect("GunMusic2");
    hum->loop = true;
    hum->playOnAwake = true;
    go.AddComponent<SoundMusicAttack2>()->audio = hum;
}

// The sprite is 6.2 long and centred 3.1 ahead, so it covers 0 to 6.2 from the muzzle; both
// numbers come from kElectric and stay in step. The builder adds only the look and the sparks: no
// body, collider or projectile.
void BuildElectric(GameObject& go) {
    GameObject* beam = Child(go, "Beam", {kElectric / 2.f, 0.f, 0.f});
    Look(*beam, "electric", {kElectric, 0.3f}, kEffectOrder);
    Particles(*beam, 25.f, 1.5f, 0.3f, kSparkColor)->spreadDeg = 180.f;
}

// The hammer's blast strikes once when it starts; its flash plays out and goes on its own.
void BuildExplodeHammer(GameObject& go) {
    // Here the skeleton is on the root itself, and the flash is a child with its own animator and
    // its own completion component, so the two run for different times.
    auto* skeleton = go.AddComponent<engine::SkeletonAnimation>("EffectGP/ExplodeHammer");
    skeleton->sorting = kEffectOrder;
    skeleton->state.SetAnimation(0, kEffectAnimation, false);
    auto* effect = go.AddComponent<CompleteAnim>();
    effect->type = CompleteAnim::kOnStart;
    effect->skeleton = skeleton;
    GameObject* flash = Child(go, "Flash", {});
    // One order above the skeleton, so the flash covers it. The sprite is the clip's first frame,
    // which avoids a change of picture when the clip starts.
    Look(*flash, "hammer_burst1", {1.6f, 1.6f}, kEffectOrder + 1);
    auto* animator = flash->AddComponent<engine::SpriteAnimator>();
    // Three frames at 10 a second last 0.3 s; the clip does not loop, so it has an end for
    // CompleteSpriteAnim to see.
    animator->Play({"burst", {"hammer_burst1", "hammer_burst2", "hammer_burst3"}, 10.f, false});
    flash->AddComponent<CompleteSpriteAnim>()->anim = animator;
}

// A field that is already set is left alone, so a template chosen beforehand wins and a repeated
// AddHeroGuns changes nothing.
void Fill(PlayerController::Template& field, const char* path) {
    if (!field) field = engine::Resources::Load(path);
}

} // namespace

void ShotBody(GameObject& go, const char* sprite, Vector2 size, float radius) {
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetMass(1.f);
    body->SetGravityScale(0.f);
    body->SetFreezeRotation(true);
    auto* trigger = go.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(radius);
    trigger->SetIsTrigger(true);
    Look(go, sprite, size);
}

// Returns the projectile so that a caller can set more on it; TYPE is merely stored here.
BulletController* Shot(GameObject& go, int type, const char* sprite, Vector2 size, float radius) {
    ShotBody(go, sprite, size, radius);
    auto* shot = go.AddComponent<BulletController>();
    shot->type = type;
    return shot;
}

void RegisterGunTemplates() {
    engine::SortingLayer::Add(kEffectLayer);
    engine::SpriteCollection::Register(kShotSprites, {"bullet",
                                                      "bullet_sniper",
                                                      "cartouche",
                                                      "ql1",
                                                      "ql2",
                                                      "ql3",
                                                      "note",
                                                      "note_ring",
                                                      "electric",
                                                      "hammer_shell",
                                                      "hammer_burst1",
                                                      "hammer_burst2",
                                                      "hammer_burst3",
                                                      "skill_slash",
                                                      "skill_double",
                                                      "skill_spin",
                                                      "B3",
                                                      "B3_2",
                                                      "B3_3",
                                                      "B3_4",
                                                      "B3_5",
                                                      "B3_6"});
    // PhysicsLayer yields a layer's index, while the collision mask wants bits, hence the shift
    // below: index 8 would give the mask 256.
    const int cartouche = PhysicsLayer(kCartoucheLayer);
    // A cartridge lands on the floor and touches nothing else.
    engine::Physics2D::SetLayerCollisionMask(cartouche, 1 << PhysicsLayer(kPlatformLayer));
    engine::Resources::RegisterIfAbsent(kBullet1, [](GameObject& go) {
        Shot(go, 0, "bullet", {0.3f, 0.1f});
        Trail(go, {1.f, 0.9f, 0.5f, 0.8f});
    });
    engine::Resources::RegisterIfAbsent(kBullet2, [](GameObject& go) {
        Shot(go, 3, "bullet_sniper", {0.45f, 0.1f});
        Trail(go, {0.8f, 0.9f, 1.f, 0.9f});
    });
    // The layer index is captured by value because the builder outlives this call.
    engine::Resources::RegisterIfAbsent(kCartouche, [cartouche](GameObject& go) { BuildCartouche(go, cartouche); });
    engine::Resources::RegisterIfAbsent(kLaze, BuildLaze);
    // Both arrays run in step with kBulletQL. Index 0 gives type 0, size 0.25 and radius 0.125;
    // index 2 gives type 4, size 0.8 and radius 0.4, and is the only one with a trail. A new level
    // needs an entry in each array and in the loop's bound.
    const int qlTypes[] = {0, 3, 4};
    const float qlSizes[] = {0.25f, 0.45f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        // Captured as a string, not a pointer, so that the text is still there when the builder
        // runs after the loop has ended.
        const std::string sprite = "ql" + std::to_string(i + 1);
        engine::Resources::RegisterIfAbsent(kBulletQL[i],
                                            [i, sprite, type = qlTypes[i], size = qlSizes[i]](GameObject& go) {
                                                Shot(go, type, sprite.c_str(), {size, size}, size / 2.f);
                                                if (i == 2) Trail(go, {0.4f, 0.9f, 1.f, 0.8f});
                                            });
    }
    // Only a look and particles, without the body and BulletController that Shot would add.
    engine::Resources::RegisterIfAbsent(kBulletMusic1, [](GameObject& go) {
        Look(go, "note", {0.3f, 0.3f}, kEffectOrder);
        Particles(go, 20.f, 1.f, 0.3f, kNoteColor);
    });
    engine::Resources::RegisterIfAbsent(kBulletMusic2, BuildMusic2);
    engine::Resources::RegisterIfAbsent(kBulletElectric, BuildElectric);
    engine::Resources::RegisterIfAbsent(kHammerShell, [](GameObject& go) {
        Shot(go, 9, "hammer_shell", {0.4f, 0.4f}, 0.2f);
        Trail(go, {1.f, 0.6f, 0.2f, 0.8f});
    });
    engine::Resources::RegisterIfAbsent(kExplodeHammer, BuildExplodeHammer);
    // These names repeat the ones BuildLaze and BuildExplodeHammer give their skeletons, so a
    // renamed skeleton has to change in both places.
    HeroSkeletonRules::CheckRegisteredEffect("EffectGP/laze", kEffectAnimation, true);
    HeroSkeletonRules::CheckRegisteredEffect("EffectGP/ExplodeHammer", kEffectAnimation, false);
}

// Needs RegisterGunTemplates to have run, since the fields are loaded by path. The hammer's shell
// and blast are registered too, but are not set here.
void AddHeroGuns(PlayerController& hero) {
    Fill(hero.bullet1, kBullet1);
    Fill(hero.bullet2, kBullet2);
    Fill(hero.cartouche, kCartouche);
    Fill(hero.laze, kLaze);
    Fill(hero.bulletQLlv1, kBulletQL[0]);
    Fill(hero.bulletQLlv2, kBulletQL[1]);
    Fill(hero.bulletQLlv3, kBulletQL[2]);
    Fill(hero.bulletMusic1, kBulletMusic1);
    Fill(hero.bulletMusic2, kBulletMusic2);
    Fill(hero.bulletElectric, kBulletElectric);
}

} // namespace content
