/*
 * Assembles defense towers from engine objects: pictures, skeletons, aim points and effects, wired
 * into the fields of the tower component. The builders are templates over the tower class, so a
 * single-player tower and its networked counterpart share one layout, and a class that declares
 * kViewId also gets a network view through WithView. Callers pass a world position, and a side
 * where the tower has one, and get back the component rather than its object. The template bodies
 * live in this source, so other sources depend on the explicit instantiations at the end.
 */
#include "content/scenes/TowerBuilders.h"

#include "content/scenes/FieldPieces.h"
#include "defense/BuffaloDoorPUN.h"
#include "defense/CannonGunPUN.h"
#include "defense/IceGunPUN.h"
#include "defense/LaserGunPUN.h"
#include "defense/LightingGunPUN.h"
#include "defense/NormalGunPUN.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Resources.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The casting towers look along the ground from below their slot.
constexpr float kCastY = -1.2f;

// The requires test is settled at compile time: a class without kViewId passes through untouched,
// so no runtime flag is needed to tell the two kinds apart.
template <class Tower> GameObject* WithView(GameObject* go) {
    if constexpr (requires { Tower::kViewId; }) Networked(go, Tower::kViewId);
    return go;
}

// Left towers reuse the right-facing setup with the picture flipped horizontally. The Sprite is
// fetched without a null check, so WorldPicture must have put one on the object.
template <class Tower>
GameObject* TowerObject(const TowerField& field, const std::string& name, const std::string& sprite, Vector3 at,
                        bool right) {
    GameObject* go = WithView<Tower>(WorldPicture(name, sprite, at, field.picture, 2));
    go->GetComponent<engine::Sprite>()->SetFlip(!right, false);
    return go;
}

} // namespace

// PointAttack hangs from the barrel and so follows it as it turns, while PointRay hangs from the
// stand and keeps still. With at.x = 2, a right gun gets its ray point at x = 2.6 and its attack
// point at 2.4; a left gun gets 1.4 and 1.6. The returned component sits on the barrel, so the
// stand is reached through its parent.
template <class Tower> Tower* AddNormalGun(const TowerField& field, const std::string& name, Vector3 at, bool right) {
    GameObject* stand = GameObject::Create("NormalGunSlot");
    stand->transform().SetPosition(at);
    GameObject* go = TowerObject<Tower>(field, name, "gun_normal", at, right);
    go->transform().SetParent(&stand->transform());
    auto* gun = go->AddComponent<Tower>();
    gun->isRight = right;
    const float side = right ? 1.f : -1.f;
    gun->pointRay = Point("PointRay", *stand, {at.x + side * 0.6f, kCastY, 0.f});
    gun->pointAttack = Point("PointAttack", *go, {at.x + side * 0.4f, at.y, 0.f});
    // The field turns a shot kind into a resource name: kind 0 here, 1 for the cannon and 2 for
    // the door.
    gun->bullet = engine::Resources::Load(field.shot(0));
    return gun;
}

// Has no separate stand, so both the ray point and the spray are children of the gun itself.
template <class Tower> Tower* AddIceGun(const TowerField& field, const std::string& name, Vector3 at, bool right) {
    GameObject* go = TowerObject<Tower>(field, name, "gun_ice", at, right);
    auto* gun = go->AddComponent<Tower>();
    gun->isRight = right;
    gun->pointRay = Point("PointRay", *go, {at.x + (right ? 0.6f : -0.6f), kCastY, 0.f});
    GameObject* spray = Point("Spray", *go, {at.x, at.y, 0.f});
    // The spray is mirrored for a left gun by a scale of -1 on x, whereas the picture is mirrored
    // by its sprite's flip.
    spray->transform().SetLocalScale({right ? 1.f : -1.f, 1.f, 1.f});
    auto* par = spray->AddComponent<engine::ParticleSystem>();
    par->color = {0.6f, 0.9f, 1.f, 0.8f};
    par->gravity = 6.f;
    par->SetSortingOrder(3);
    gun->_par = par;
    return gun;
}

// Takes no side and is built facing right. Both beam ends start at the tower's own position and
// the line gets no end points here, so the beam has no extent until it is given one. The line's
// order of 3 is below the 4 of the particles at its start.
template <class Tower> Tower* AddLazeGun(const TowerField& field, const std::string& name, Vector3 at) {
    GameObject* go = TowerObject<Tower>(field, name, "gun_laze", at, true);
    auto* gun = go->AddComponent<Tower>();
    GameObject* start = WorldPicture("BeamStart", "beam_end", at, {0.3f, 0.3f}, 4, &go->transform());
    auto* hat = start->AddComponent<engine::ParticleSystem>();
    hat->color = {1.f, 0.3f, 0.3f, 0.8f};
    hat->SetSortingOrder(4);
    gun->_hat = hat;
    gun->beamStart = start;
    gun->beamEnd = WorldPicture("BeamEnd", "beam_end", at, {0.3f, 0.3f}, 4, &go->transform());
    GameObject* beam = GameObject::Create("Beam", &go->transform());
    auto* line = beam->AddComponent<engine::LineRenderer>();
    line->color = {1.f, 0.25f, 0.25f, 0.85f};
    line->SetSortingOrder(3);
    gun->beam = beam;
    gun->line = line;
    return gun;
}

// The template keyword is required because the call depends on Tower; without it the following <
// would be parsed as less-than.
template <class Tower> Tower* AddLightingGun(const TowerField& field, const std::string& name, Vector3 at) {
    return TowerObject<Tower>(field, name, "gun_lighting", at, true)->template AddComponent<Tower>();
}

// The look comes from a skeleton alone, so this skips TowerObject and calls WithView directly;
// otherwise the networked door would lack its view.
template <class Tower> Tower* AddBuffaloDoor(const TowerField& field, const std::string& name, Vector3 at) {
    GameObject* go = WithView<Tower>(GameObject::Create(name));
    go->transform().SetPosition(at);
    auto* sk = go->AddComponent<engine::SkeletonAnimation>("defense/door");
    sk->sorting = 2;
    auto* door = go->AddComponent<Tower>();
    door->skeletonDoor = sk;
    door->bullet = engine::Resources::Load(field.shot(2));
    return door;
}

// Picture and skeleton are separate components, so each needs its own flip for a left cannon. For
// a left cannon at (-3, 1) side is -1, which puts PointAttack at (-3.3, 1.2) and PointRay at x =
// -3.6 at the height kCastY.
template <class Tower> Tower* AddCannonGun(const TowerField& field, const std::string& name, Vector3 at, bool right) {
    GameObject* go = TowerObject<Tower>(field, name, "gun_cannon", at, right);
    auto* sk = go->AddComponent<engine::SkeletonAnimation>("defense/cannon");
    sk->sorting = 2;
    sk->skeleton.flipX = !right;
    auto* gun = go->AddComponent<Tower>();
    gun->isRight = right;
    gun->skeletonCannon = sk;
    const float side = right ? 1.f : -1.f;
    gun->pointRay = Point("PointRay", *go, {at.x + side * 0.6f, kCastY, 0.f});
    gun->pointAttack = Point("PointAttack", *go, {at.x + side * 0.3f, at.y + 0.2f, 0.f});
    gun->bullet = engine::Resources::Load(field.shot(1));
    return gun;
}

// A tower class used with one of these builders from another source needs its own line here, or
// the program fails to link.
template NormalGun* AddNormalGun<NormalGun>(const TowerField&, const std::string&, Vector3, bool);
template NormalGunPUN* AddNormalGun<NormalGunPUN>(const TowerField&, const std::string&, Vector3, bool);
template IceGun* AddIceGun<IceGun>(const TowerField&, const std::string&, Vector3, bool);
template IceGunPUN* AddIceGun<IceGunPUN>(const TowerField&, const std::string&, Vector3, bool);
template LazeGun* AddLazeGun<LazeGun>(const TowerField&, const std::string&, Vector3);
template LaserGunPUN* AddLazeGun<LaserGunPUN>(const TowerField&, const std::string&, Vector3);
template LightingGun* AddLightingGun<LightingGun>(const TowerField&, const std::string&, Vector3);
template LightingGunPUN* AddLightingGun<LightingGunPUN>(const TowerField&, const std::string&, Vector3);
template BuffaloDoor* AddBuffaloDoor<BuffaloDoor>(const TowerField&, const std::string&, Vector3);
template BuffaloDoorPUN* AddBuffaloDoor<BuffaloDoorPUN>(const TowerField&, const std::string&, Vector3);
template CannonGun* AddCannonGun<CannonGun>(const TowerField&, const std::string&, Vector3, bool);
template CannonGunPUN* AddCannonGun<CannonGunPUN>(const TowerField&, const std::string&, Vector3, bool);

} // namespace content
