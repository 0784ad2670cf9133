/*
 * Builds the fighter's touch controls and ammunition display as pictures with hit boxes, buttons
 * and controllers attached. The jump and skill buttons take their action from the caller and pair
 * it with a control action for the keyboard. The joystick and the gauge hand back their parts for
 * the caller to drive, and the parts that show a passing state, the stick's lights and the
 * cooldown covers, start switched off.
 */
#include "content/scenes/FighterControls.h"

#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/templates/HeroTemplates.h"
#include "hero/ButtonKeyPress.h"
#include "hero/IconSkillController.h"
#include "hero/JoystickController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kJoystickAlpha = 0.45f;
constexpr float kSkillSize = 90.f;
constexpr float kJumpSize = 110.f;

} // namespace

Joystick AddJoystick(engine::Transform* parent) {
    Joystick j;
    j.base = UiPicture(kHeroSprites, "Joystick", "joystick", kJoystickAt, {200.f, 200.f}, 4, parent);
    // The touch area is wider than the 200 unit picture: its half width of 150 reaches the outer
    // edges of the arrows, which sit at 130 and are 40 wide.
    j.base->AddComponent<engine::UiHitBox>(Vector2{300.f, 240.f});
    GameObject* thumb = UiPicture(kHeroSprites, "Thumb", "thumb", {}, {90.f, 90.f}, 6, &j.base->transform());
    j.stick = j.base->AddComponent<JoystickController>();
    j.stick->thumb = thumb;
    // As a child of the thumb the glow moves with it, and order 5 keeps it between the base at 4
    // and the thumb at 6.
    j.lightThumb = UiPicture(kHeroSprites, "LightThumb", "light", {}, {110.f, 110.f}, 5, &thumb->transform());
    j.lightLeft = UiPicture(kHeroSprites, "LightLeft", "arrow", {-130.f, 0.f}, {40.f, 60.f}, 6, &j.base->transform());
    j.lightRight = UiPicture(kHeroSprites, "LightRight", "arrow", {130.f, 0.f}, {40.f, 60.f}, 6, &j.base->transform());
    // The lights start off, so the tint below asks for inactive children too; otherwise they would
    // light up later at full opacity.
    for (GameObject* light : {j.lightThumb, j.lightLeft, j.lightRight})
        light->SetActive(false);
    // At the field's left end the fighter walks under the stick: it stays a glass the fighter shows through.
    for (engine::Sprite* sprite : j.base->GetComponentsInChildren<engine::Sprite>(true))
        sprite->SetColor({1.f, 1.f, 1.f, kJoystickAlpha});
    return j;
}

GameObject* AddJumpButton(std::function<void()> press, const engine::Component* owner, engine::Transform* parent) {
    GameObject* jump = UiPicture(kHeroSprites, "BtnJump", "btn_jump", kJumpAt, {kJumpSize, kJumpSize}, 5, parent);
    jump->AddComponent<engine::UiHitBox>(Vector2{kJumpSize, kJumpSize});
    jump->AddComponent<engine::Button>()->AddOnPress(std::move(press), owner);
    jump->AddComponent<ButtonKeyPress>(engine::ControlAction::Jump);
    return jump;
}

// INDEX runs from 0 to 2 and picks the place, the key and the skill id together. Index 0 gives the
// object BtnSkill1, the first place in kSkillsAt and the Skill1 action.
GameObject* AddSkillButton(int index, std::function<void()> press, const engine::Component* owner,
                           engine::Transform* parent) {
    static constexpr engine::ControlAction kKeys[] = {engine::ControlAction::Skill1, engine::ControlAction::Skill2,
                                                      engine::ControlAction::Skill3};
    const auto i = static_cast<std::size_t>(index);
    GameObject* go = UiPicture(kSkillIcons, "BtnSkill" + std::to_string(index + 1), "btn_skill", kSkillsAt[i],
                               {kSkillSize, kSkillSize}, 5, parent);
    go->AddComponent<engine::UiHitBox>(Vector2{kSkillSize, kSkillSize});
    auto* icon = go->AddComponent<IconSkillController>();
    icon->idSkill = index;
    // The glass and the number both hang from this one object, so switching it shows or hides the
    // whole cooldown display.
    GameObject* cover = GameObject::Create("CoolDown", &go->transform());
    icon->clipSkill = AddUiPicture<engine::ClippedSprite>(*cover, kSkillIcons, "skill_cd", {kSkillSize, kSkillSize}, 6);
    // A dark glass over the round button, so the icon under it still shows.
    icon->clipSkill->SetBaseColor({0.05f, 0.06f, 0.1f, 0.7f});
    icon->textmeshNumber = AddText("CoolDownNumber", "", {}, 40.f, &cover->transform());
    // Order 7 puts the number over the glass at 6, which itself lies over the button at 5.
    icon->textmeshNumber->SetSortingOrder(7);
    cover->SetActive(false);
    go->AddComponent<engine::Button>()->AddOnPress(std::move(press), owner);
    go->AddComponent<ButtonKeyPress>(kKeys[i]);
    return go;
}

// The pips go into the caller's array, which holds them weakly; the objects themselves belong to
// the tree under the root. The root, the count and the charge bar come back in the result.
AmmoGauge AddAmmoGauge(std::array<engine::WeakRef<engine::GameObject>, 16>& pips, engine::Transform* parent) {
    GameObject* root = GameObject::Create("SystemBullet", parent);
    root->transform().SetLocalPosition({40.f, -40.f, 0.f});
    UiPicture(kHeroSprites, "BulletIcon", "pistol", {-185.f, 0.f}, {34.f, 22.f}, 5, &root->transform());
    // The shots left fill the room between the icon and the first pip, and shrink there for a big magazine.
    engine::TextMesh* count = AddText("BulletText", "", {-117.f, 0.f}, 22.f, &root->transform());
    // The box spans -167 to -67, just between the icon's right edge at -168 and the first pip's
    // left edge at -66. Moving any of the three means adjusting the others.
    count->SetBox({100.f, 26.f});
    // Pips are 12 wide at steps of 16, leaving gaps of 4: the first is centred at -60 and the last
    // at 180.
    for (int i = 0; i < 16; ++i)
        pips[static_cast<std::size_t>(i)] =
            UiPicture(kHeroSprites, "Pip" + std::to_string(i), "pip", {-60.f + 16.f * static_cast<float>(i), 0.f},
                      {12.f, 14.f}, 5, &root->transform());
    // The bar is centred at 60, the middle of the pip row, and its width of 260 overhangs the row
    // by 4 at each end.
    constexpr engine::Vector2 kChargeAt{60.f, -26.f}, kChargeSize{260.f, 10.f};
    UiPicture(kHeroSprites, "ChargeBar Frame", "bar_frame", kChargeAt, kChargeSize, 4, &root->transform());
    GameObject* bar = GameObject::Create("ChargeBar", &root->transform());
    bar->transform().SetLocalPosition(kChargeAt);
    auto* charge = AddUiPicture<engine::ClippedSprite>(*bar, kHeroSprites, "bar_charge", kChargeSize, 5);
    charge->SetClipRect(-1.f, 0.f, 1.f, 1.f);
    return {root, count, charge};
}

} // namespace content
