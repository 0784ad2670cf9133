/*
 * Builds the objects a defense field is put together from, handing most of them back so the caller
 * can go on adding to them. World pieces are placed by world position even under a parent, while
 * interface items and the diamond point take a position relative to theirs. The castle is
 * assembled from these same helpers and returns its skeleton, from which the caller reaches the
 * object.
 */
#include "content/scenes/FieldPieces.h"

#include "content/sceneries/SkinPicture.h"
#include "content/templates/DefenseTemplates.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Sprite.h"

namespace content {
namespace {

// The body is smaller than the picture: the drawing reaches 0.6 past the box on each side and 1
// above it.
constexpr engine::Vector2 kCastleSize{2.f, 2.6f};
constexpr engine::Vector2 kCastlePicture{3.2f, 3.6f};
constexpr engine::Vector3 kDiamondPoint{4.2f, 3.f, 0.f};

} // namespace

engine::GameObject* WorldPicture(const std::string& name, const std::string& sprite, engine::Vector3 at,
                                 engine::Vector2 size, int order, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    go->AddComponent<engine::Sprite>(kDefenseSprites, sprite, size)->SetSortingOrder(order);
    return go;
}

engine::GameObject* Point(const std::string& name, engine::GameObject& parent, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
    go->transform().SetPosition(at);
    return go;
}

engine::GameObject* UiItem(const std::string& name, engine::Vector2 at, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    return go;
}

engine::GameObject* Networked(engine::GameObject* go, int viewId) {
    go->AddComponent<engine::net::NetworkView>()->SetViewID(viewId);
    return go;
}

engine::SkeletonAnimation* AddCastleObject(engine::Vector3 at, int viewId) {
    engine::GameObject* go = engine::GameObject::Create("MyTower");
    // A view id of 0 means a local castle, which gets no network view.
    if (viewId) Networked(go, viewId);
    go->SetTag("MyTower");
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(kCastleSize);
    // Half the height, 1.3, lifts the box so that its bottom edge rests at AT.
    box->SetOffset({0.f, kCastleSize.y / 2.f});
    // Enemies and the fighters walk through it; shots and blasts find it by its tag.
    box->SetIsTrigger(true);
    auto* sk = go->AddComponent<engine::SkeletonAnimation>("defense/castle");
    sk->sorting = -2;
    // The castle draws as the picture of its look; the skeleton keeps the skin.
    sk->visible = false;
    engine::GameObject* look = WorldPicture("Look", "castle_lv1", {}, kCastlePicture, -2, &go->transform());
    // WorldPicture placed the look at the world origin; this moves it onto the castle, 1.8 up, so
    // the picture's foot meets AT.
    look->transform().SetLocalPosition({0.f, kCastlePicture.y / 2.f, 0.f});
    auto* skin = go->AddComponent<SkinPicture>();
    skin->skeleton = sk;
    skin->picture = look->GetComponent<engine::Sprite>();
    skin->prefix = "castle_";
    return sk;
}

void AddDiamondPoint() {
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    // With no main camera the point has no parent, and the offset below becomes a world position.
    engine::GameObject* point = engine::GameObject::Create("pointDiamond", camera ? &camera->transform() : nullptr);
    point->SetTag("pointDiamond");
    point->transform().SetLocalPosition(kDiamondPoint);
}

} // namespace content
