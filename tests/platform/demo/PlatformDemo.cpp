/*
 * Builds a small scene in code, with no scene file to load. Register gives the scene manager Build
 * as the builder for kScene; Build then makes the cameras, the physics objects and the interface
 * in turn. World objects are placed in world units, while interface objects switch to
 * DrawSpace::Ui and are placed in pixels from the centre. Tests find the objects by the names
 * given here, so renaming one breaks them.
 */
#include "PlatformDemo.h"

#include "SkeletonCycler.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

#include <string>

namespace testing_support {
namespace {

using engine::DrawSpace;
using engine::GameObject;
using engine::Vector2;

GameObject* At(const std::string& name, Vector2 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({position.x, position.y, 0.f});
    return go;
}

void Cameras() {
    At("Main Camera", {0.f, 0.f})->AddComponent<engine::Camera>();
    // Half the screen's height in UI units: one UI unit is one pixel.
    auto* ui = At("UI Camera", {0.f, 0.f})->AddComponent<engine::Camera>();
    ui->isUiCamera = true;
    // A 720-pixel-high screen gives 360, so UI y runs from -360 to 360.
    ui->orthographicSize = engine::Screen::height / 2.f;
}

void Ground() {
    GameObject* platform = At("Platform", {0.f, -2.6f});
    // With no Rigidbody2D the platform stays put. Its top is at -2.6 + 0.4 / 2 = -2.4.
    platform->AddComponent<engine::BoxCollider2D>()->SetSize({11.f, 0.4f});
    platform->AddComponent<engine::Sprite>("Demo", "Platform", Vector2{11.f, 0.4f});

    GameObject* crate = At("Crate", {-2.5f, 2.5f});
    // The tilt makes the crate land on a corner, so it has to tip over before it rests on a face.
    crate->transform().SetRotation(20.f);
    crate->AddComponent<engine::Rigidbody2D>();
    crate->AddComponent<engine::BoxCollider2D>();
    crate->AddComponent<engine::Sprite>("Demo", "Crate")->SetSortingOrder(1);

    // The knight has no body or collider; its y is simply the platform's top.
    GameObject* knight = At("Knight", {2.5f, -2.4f});
    knight->AddComponent<engine::SkeletonAnimation>(PlatformDemo::kSkeleton);
    knight->AddComponent<SkeletonCycler>();
}

void Interface() {
    GameObject* title = At("Title", {-620.f, -330.f});
    auto* text = title->AddComponent<engine::TextMesh>("Platform demo", 28.f);
    text->SetDrawSpace(DrawSpace::Ui);
    text->SetAlignment(engine::TextAlign::Left);

    // The button sits at kButtonScreenX/Y: 250 UI units above the centre. Its sprite is labelled
    // with its name.
    GameObject* button = At("Play Button", {0.f, 250.f});
    auto* face = button->AddComponent<engine::Sprite>("Demo", "Play", Vector2{240.f, 70.f});
    face->SetDrawSpace(DrawSpace::Ui);
    // The same size as the sprite, so the area that takes a tap is the face one sees.
    button->AddComponent<engine::UiHitBox>(Vector2{240.f, 70.f});
    auto* clicks = button->AddComponent<engine::Button>();
    // The count lives inside the handler, hence mutable. It goes up before it is printed, so the
    // first click shows "Clicked 1".
    clicks->AddOnClick([text, n = 0]() mutable { text->SetText("Clicked " + std::to_string(++n)); }, text);
}

} // namespace

void PlatformDemo::Register() { engine::SceneManager::RegisterScene(kScene, &PlatformDemo::Build); }

void PlatformDemo::Build() {
    // Comes first because the sprites made below refer to these names.
    engine::SpriteCollection::Register("Demo", {"Platform", "Crate", "Play"});
    Cameras();
    Ground();
    Interface();
}

} // namespace testing_support
