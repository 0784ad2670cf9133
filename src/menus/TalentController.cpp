/*
 * Draws one node of a talent tree and opens its upgrade popup on a tap. SetAllTalent lights the
 * level marks, then SetSprite picks icon and frames from the catalogue, the prerequisite and the
 * player level. Both read the game state anew, so calling SetAllTalent after a change brings the
 * node up to date. A whole tree is redrawn through SkillTreeController, which calls back into each
 * of its nodes.
 */
#include "menus/TalentController.h"

#include "menus/SelectMapController.h"
#include "menus/SkillTreeController.h"
#include "menus/TalentCatalogue.h"
#include "menus/UpgradeTalent.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/Sprite.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, TalentCatalogue::kTrees> kColours{"Nblue", "Nred", "Ngreen"};

void Face(const TalentController::Picture& sprite, const std::string& name) {
    if (sprite) sprite->SetSprite(name);
}

// A locked node's icon is also dimmed, so lit and locked read apart at a glance.
void Dim(const TalentController::Picture& icon, bool locked) {
    if (icon) icon->SetColor(locked ? engine::Color{0.45f, 0.45f, 0.45f, 1.f} : engine::Color::white());
}

// The popup stays inside the screen with a small margin (the menu's units, centred on the menu root).
constexpr float kScreenHalfW = 6.3f, kScreenHalfH = 3.5f;

} // namespace

// Clamped so that an id out of range still gets a colour: 7 gives the support tree's.
const char* TalentController::TreeColour(int tree) { return kColours[static_cast<size_t>(std::clamp(tree, 0, 2))]; }

void TalentController::Start() { SetAllTalent(); }

void TalentController::SetAllTalent() {
    const int level = TalentCatalogue::Level(typetalent, idtalent);
    // Marks light up from the first: at level 2, marks 0 and 1 are on.
    for (size_t i = 0; i < imglevel.size(); ++i)
        if (imglevel[i]) imglevel[i]->SetActive(static_cast<int>(i) < level);
    SetSprite();
}

void TalentController::SetSprite() {
    const TalentNode* node = TalentCatalogue::Node(typetalent, idtalent);
    // With no catalogue entry the node keeps the pictures it already has.
    if (!node) return;
    // The root has no prerequisite and is drawn lit whatever the player level.
    if (idtalent == 0) {
        Face(spriteIcon, node->icon);
        Face(spriteFrameIn, TreeColour(typetalent));
        Face(spriteFrameOut, "Nkhung2_5a");
        Dim(spriteIcon, false);
    } else if (TalentCatalogue::PrerequisiteMet(typetalent, idtalent) && GameManager::levelPlayer >= numberlevel) {
        Face(spriteIcon, node->icon);
        Face(spriteFrameIn, TreeColour(typetalent));
        SetFrameOut();
        Dim(spriteIcon, false);
    } else {
        Face(spriteIcon, node->lockedIcon());
        Face(spriteFrameIn, "Ngray");
        Face(spriteFrameOut, "khung 1b color");
        Dim(spriteIcon, true);
    }
}

void TalentController::SetFrameOut() {
    // Only nodes of 3 to 5 levels have a frame named here; with another count the outer frame
    // keeps its present picture.
    if (maxTalent >= 3 && maxTalent <= 5) Face(spriteFrameOut, "Nkhung2_" + std::to_string(maxTalent));
}

void TalentController::SetSkillTree(int id) {
    if (skillTreeCon) skillTreeCon->SetTree(id);
}

void TalentController::OnclickMySefl() {
    // One popup at a time: each would otherwise sell from its own, possibly stale, view of the node.
    if (engine::FindObjectOfType<UpgradeTalent>()) return;
    ButtonSound();
    engine::GameObject* popup = engine::Instantiate(kPopup);
    if (!popup) return;
    // A node without a tree controller uses its own parent as the window.
    engine::Transform* window = skillTreeCon ? skillTreeCon->transform() : transform()->parent();
    popup->transform().SetParent(window, false);
    // The place is worked out in the space of the window's parent, on which the screen limits are
    // centred, and turned back into a world position at the end.
    if (engine::Transform* root = window ? window->parent() : nullptr) {
        const engine::Vector3 anchor = Point ? Point->transform().position() : transform()->position();
        engine::Vector3 at = root->InverseTransformPoint(anchor) + engine::Vector3{0.f, 0.5f, 0.f};
        if (auto* popupBox = popup->GetComponent<UpgradeTalent>()) {
            const engine::Vector2 half = popupBox->halfSize;
            // The limits shrink by half the popup's size: with half.x at 2, x stays within -4.3 to
            // 4.3. halfSize must not exceed the screen's half size, since clamp needs its low
            // bound no higher than its high one.
            at.x = std::clamp(at.x, -kScreenHalfW + half.x, kScreenHalfW - half.x);
            at.y = std::clamp(at.y, -kScreenHalfH + half.y, kScreenHalfH - half.y);
        }
        at.z = 0.f;
        popup->transform().SetPosition(root->TransformPoint(at));
    }
    if (auto* upgrade = popup->GetComponent<UpgradeTalent>())
        upgrade->SetParam(*gameObject(), idtalent, typetalent, maxTalent, pointUpg, talentCondition, numberlevel);
}

void TalentController::ChangetextCoin() {
    if (selectMapCon) selectMapCon->ChangeColortextCoin();
}

void TalentController::ChangetextPoint() {
    if (selectMapCon) selectMapCon->ChangeColortextPoint();
}
