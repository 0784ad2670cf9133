/*
 * Shows one talent node and sells its next level. SetParam has to come first, because it stores
 * the tree, node and level limit that the other methods read, and it ends by drawing through
 * SetTalent. The node's level is not kept here: Level asks TalentCatalogue each time. A tap on the
 * upgrade button checks level, prerequisite and funds against the current state, raises the level
 * in the catalogue's own list, then redraws the popup and the tree.
 */
#include "menus/UpgradeTalent.h"

#include "menus/TalentCatalogue.h"
#include "menus/TalentController.h"
#include "menus/TermFormat.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/services/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array<const char*, TalentCatalogue::kTrees> kTerms{"weapon_tree_skill", "gun_tree_skill",
                                                                  "support_tree_skill"};
constexpr size_t kDescriptionWidth = 34;

void Show(const UpgradeTalent::Object& item, bool shown) {
    if (item) item->SetActive(shown);
}

void Write(const UpgradeTalent::Text& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Level 2 lights pips 0 and 1. The comparison is signed, so a level of 0 or below lights none.
template <size_t N> void Pips(const std::array<UpgradeTalent::Object, N>& pips, int level) {
    for (size_t i = 0; i < N; ++i)
        Show(pips[i], static_cast<int>(i) < level);
}

} // namespace

std::string UpgradeTalent::Description(int tree, int node, int level) {
    const float v = TalentCatalogue::Value(tree, node, level);
    // Terms count nodes from 1: tree 1, node 0 reads "gun_tree_skill1". The clamp only keeps the
    // term index in range; Value gets the tree as given.
    const std::string key = kTerms[static_cast<size_t>(std::clamp(tree, 0, 2))] + std::to_string(node + 1);
    std::vector<std::string> args{menus::Number(v)};
    // This node's text has two numbers, so a value of 10 also passes 5 for {1}.
    if (tree == TalentCatalogue::kEitherTree && node == TalentCatalogue::kEitherNode)
        args.push_back(menus::Number(v * 0.5f));
    return menus::Wrap(menus::FormatTerm(engine::Localization::Term(key), args), kDescriptionWidth);
}

int UpgradeTalent::Level() const { return TalentCatalogue::Level(typeTalent, idTalent); }

int UpgradeTalent::PriceNow() const {
    const TalentNode* node = TalentCatalogue::Node(typeTalent, idTalent);
    const int level = Level();
    // Both the popup's limit and the catalogue's limit apply, and the lower one wins. With a limit
    // of 3, level 2 reads prices[2] and level 3 gives -1, as does an unknown node.
    if (!node || level < 0 || level >= maxLevel || level >= node->maxTalent()) return -1;
    return node->prices[static_cast<size_t>(level)];
}

void UpgradeTalent::SetParam(engine::GameObject& TalentObject, int idTa, int typeTa, int maxLevelTa, int pointUp,
                             int idConditionTa, int levelRequire) {
    TalentCon = TalentObject.GetComponent<TalentController>();
    idTalent = idTa;
    typeTalent = typeTa;
    maxLevel = maxLevelTa;
    point = pointUp;
    idCondition = idConditionTa;
    Write(textMeshPoint, std::to_string(point) + " point +");
    if (GameManager::levelPlayer < levelRequire) {
        if (txtRequiredLevel) txtRequiredLevel->SetColor({1.f, 0.f, 0.f, 1.f});
        SetBtn(0);
    } else {
        if (txtRequiredLevel) txtRequiredLevel->SetColor({0.f, 1.f, 0.f, 1.f});
        // The root has no prerequisite, so its button is left as it was. The 1 and 0 passed to
        // SetBtn mean shown and hidden, not a talent level.
        if (idTalent != 0) SetBtn(TalentCatalogue::PrerequisiteMet(typeTalent, idTalent) ? 1 : 0);
    }
    Write(txtRequiredLevel, "Requires Level: " + std::to_string(levelRequire));
    // Drawn last, since SetTalent reads the tree, node and maxLevel stored above.
    SetTalent();
}

void UpgradeTalent::SetTalent() {
    const TalentNode* node = TalentCatalogue::Node(typeTalent, idTalent);
    // An unknown node leaves the texts and pictures as they are.
    if (!node) return;
    const int level = Level();
    Write(textMeshName, node->name);
    if (spriteIcon) spriteIcon->SetSprite(node->icon);
    if (spriteFrameIn) spriteFrameIn->SetSprite(TalentController::TreeColour(typeTalent));
    SetImglevel(level);
    Write(textMeshDesNow, Description(typeTalent, idTalent, level));
    // Only below the top is there a next level to describe and price. At the top the button stays
    // and reads "Max"; OnclickUpgrade then returns at its first test.
    if (level < maxLevel) {
        Write(textMEshDesAfter, Description(typeTalent, idTalent, level + 1));
        price = PriceNow();
        Write(textMeshPrice, std::to_string(price));
        Show(Next, true);
        Show(Cost, true);
    } else {
        Show(Next, false);
        Show(Cost, false);
        Write(textMeshUpgrade, "Max");
    }
}

void UpgradeTalent::SetImglevel(int level) {
    const std::array<std::pair<int, Object*>, 3> groups{{{5, &level5}, {4, &level4}, {3, &level3}}};
    // There are pip groups for 3, 4 and 5 levels only, so any other limit changes nothing. A limit
    // of 4 shows level4, fills imglevel4 and picks the frame "Nkhung2_4".
    if (maxLevel < 3 || maxLevel > 5) return;
    for (const auto& [count, group] : groups)
        Show(*group, count == maxLevel);
    if (spriteFrameOut) spriteFrameOut->SetSprite("Nkhung2_" + std::to_string(maxLevel));
    if (maxLevel == 5) Pips(imglevel5, level);
    if (maxLevel == 4) Pips(imglevel4, level);
    if (maxLevel == 3) Pips(imglevel3, level);
}

void UpgradeTalent::SetBtn(int levelTalent) { Show(btnUpgrade, levelTalent > 0); }

void UpgradeTalent::OnclickUpgrade() {
    if (Level() >= maxLevel) return;
    if (idTalent != 0 && !TalentCatalogue::PrerequisiteMet(typeTalent, idTalent)) return;
    // The price of the level the node is at now, not the one shown when the popup opened.
    price = PriceNow();
    // A reference to the stored levels, so the increment below changes the catalogue itself.
    std::vector<int>& levels = TalentCatalogue::Levels(typeTalent);
    if (price < 0 || idTalent < 0 || idTalent >= static_cast<int>(levels.size())) return;
    // Points and coins are taken together or not at all, and exact amounts are enough. When both
    // are short, only the points are signalled.
    if (GameManager::totalPoint >= point && GameManager::totalCoin >= price) {
        GameManager::totalCoin -= price;
        GameManager::totalPoint -= point;
        ++levels[static_cast<size_t>(idTalent)];
        ButtonSound();
        AfterUpgrade();
    } else if (GameManager::totalPoint < point) {
        if (TalentCon) TalentCon->ChangetextPoint();
    } else if (TalentCon) {
        TalentCon->ChangetextCoin();
    }
}

void UpgradeTalent::OnclickClose() {
    ButtonSound();
    engine::Destroy(gameObject());
}

void UpgradeTalent::AfterUpgrade() {
    SetTalent();
    // The tree is redrawn after the level has risen, as other nodes may depend on this one.
    if (TalentCon) TalentCon->SetSkillTree(typeTalent);
}
