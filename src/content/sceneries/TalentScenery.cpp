/*
 * Builds the menu's talent window, with one page of talent trees and one of sign cards, and the
 * templates for its two dialogs. AddTalentWindow registers sprites and templates, creates the
 * SkillTreeController, then lets AddTrees and AddSign fill that controller's lists while they make
 * the objects. Layout turns catalogue data into positions that the links and the nodes of a tree
 * share. Clicks go to the controllers through weak references. The first tab is chosen at the very
 * end, when both pages and both tab buttons are in place.
 */
#include "content/sceneries/TalentScenery.h"

#include "content/DialogStyle.h"
#include "content/sceneries/SelectMapScenery.h"
#include "menus/MenuKeys.h"
#include "menus/ResetTalentComfirm.h"
#include "menus/SelectMapController.h"
#include "menus/SkillTreeController.h"
#include "menus/TalentCatalogue.h"
#include "menus/TalentController.h"
#include "menus/UpgradeTalent.h"
#include "menus/ZodiacController.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/DialogPop.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/IndexController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kOrder = 52;        // over the talent panel
constexpr int kDialogOrder = 120; // over the panel and the back button
// A shade wider than the screen, wherever on it the dialog stands.
constexpr Vector2 kCover{40.f, 24.f};
// Used for the drawn board and for the popup's halfSize, so a change here keeps the two in step.
constexpr Vector2 kPopupBoard{5.4f, 3.f};

// The per-tree tables are indexed by tree number, so their order must follow that of
// TalentCatalogue::All().
constexpr std::array<const char*, TalentCatalogue::kTrees> kNodeNames{"TalentWp", "TalentGun", "TalentDef"};
constexpr std::array<const char*, TalentCatalogue::kTrees> kTreeTerms{"talent_tree_weapon", "talent_tree_gun",
                                                                      "talent_tree_support"};
constexpr std::array<float, TalentCatalogue::kTrees> kTreeX{-4.15f, 0.f, 4.15f};
// Indexed by sign number; RegisterTalentSprites reads the same table, so art named here is
// registered too.
constexpr std::array<const char*, 4> kSignArt{"leo", "taurus", "gemini", "cancer"};
// The root stands at kTopRow. kRows times kRowStep is the height a tree may take below it: 3.6, so
// the lowest row is at -2.3 or above.
constexpr float kTopRow = 1.3f, kRowStep = 0.9f, kRows = 4.f;

// SPRITE is looked up in the kTalentSprites collection, so a new name used here also has to be
// added in RegisterTalentSprites.
engine::ClippedSprite* Art(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size,
                           const std::string& sprite, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    auto* face = go->AddComponent<engine::ClippedSprite>(kTalentSprites, sprite, size);
    face->SetDrawSpace(engine::DrawSpace::Ui);
    face->SetSortingOrder(order);
    return face;
}

// A tap area that answers with F.
engine::Button* TapArea(engine::GameObject& go, Vector2 size, int order, std::function<void()> f) {
    go.AddComponent<engine::UiHitBox>(size)->SetSortingOrder(order);
    auto* button = go.AddComponent<engine::Button>();
    button->AddOnClick(std::move(f));
    return button;
}

engine::GameObject* Group(const std::string& name, engine::Transform* parent, Vector2 at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    return go;
}

// A dialog's shade and board, popping in.
engine::GameObject* DialogBoard(engine::GameObject& go, Vector2 size) {
    engine::GameObject* shade = Picture("Shade", &go.transform(), {}, kCover, "dim", kDialogOrder);
    shade->GetComponent<engine::Sprite>()->SetColor({1.f, 1.f, 1.f, 0.5f});
    shade->AddComponent<engine::UiHitBox>(kCover);
    engine::GameObject* board = Picture("board", &go.transform(), {}, size, "board", kDialogOrder + 2);
    style::Paint(*board->GetComponent<engine::Sprite>(), style::Piece::Panel);
    board->AddComponent<engine::UiHitBox>(size);
    // The pop is given the board's transform, not the dialog's, so the shade beside it in the
    // hierarchy keeps its full cover while the board grows.
    engine::DialogPop::PopIn(&board->transform(), {.smallScale = 0.1f});
    return board;
}

// Where each node of a tree stands in its column: one row per depth below the root, a row ordered under the
// nodes it follows.
std::vector<Vector2> Layout(const std::vector<TalentNode>& nodes, int tree) {
    std::vector<Vector2> at(nodes.size());
    // An ordered map, because rows must be placed from the root downwards: parentX reads positions
    // already written to `at`. This needs a node's depth to be greater than that of the node it
    // follows.
    std::map<int, std::vector<int>> rows;
    for (int n = 0; n < static_cast<int>(nodes.size()); ++n)
        rows[TalentCatalogue::Depth(nodes, tree, n)].push_back(n);
    // Trees up to four rows deep keep the full step of 0.9; deeper ones are squeezed into the same
    // 3.6, so a depth of 6 gives a step of 0.6. The floor of 1 avoids a division by zero when a
    // tree has just its root, at depth 0.
    const float step =
        rows.empty() ? kRowStep
                     : std::min(kRowStep, kRowStep * kRows / std::max(1.f, static_cast<float>(rows.rbegin()->first)));
    for (auto& [depth, row] : rows) {
        const auto parentX = [&](int n) {
            // The root follows nothing, so its condition is not used as an index.
            if (n == 0) return 0.f;
            // This node follows either of two others; for ordering its row, the first of them
            // stands in as the parent.
            const bool either = tree == TalentCatalogue::kEitherTree && n == TalentCatalogue::kEitherNode;
            return at[static_cast<size_t>(either ? TalentCatalogue::kEitherA : nodes[static_cast<size_t>(n)].condition)]
                .x;
        };
        // Stable, so nodes under the same parent keep their catalogue order instead of swapping
        // places.
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return parentX(a) < parentX(b); });
        // Wider rows are packed closer to stay within the column: three nodes stand at -1.25, 0
        // and 1.25, while four run from -1.425 to 1.425. Either way the row is centred on x = 0.
        const float spacing = row.size() > 3 ? 0.95f : 1.25f;
        for (size_t i = 0; i < row.size(); ++i)
            at[static_cast<size_t>(row[i])] = {(static_cast<float>(i) - static_cast<float>(row.size() - 1) / 2.f) *
                                                   spacing,
                                               kTopRow - step * static_cast<float>(depth)};
    }
    return at;
}

// Below a node's name, where a line to the nodes under it starts.
constexpr float kUnderName = 0.52f;

// A thin line from a node to the one it follows, under both; it leaves the upper one below its name.
void Link(engine::Transform* column, Vector2 from, Vector2 to) {
    // Afterwards `to` is the upper end, whichever way round the caller passed the nodes, so the
    // shortening for the name is applied to the right one.
    if (from.y > to.y) std::swap(from, to);
    to.y -= kUnderName;
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    engine::ClippedSprite* line =
        Art("Link", column, {(from.x + to.x) / 2.f, (from.y + to.y) / 2.f}, {0.04f, length}, "link", kOrder);
    // The strip is upright at zero rotation, so the angle is measured from the y axis,
    // counterclockwise, in degrees. A d of (1, 1) gives -45, a line leaning right.
    line->transform()->SetLocalRotation(std::atan2(-d.x, d.y) * 180.f / std::numbers::pi_v<float>);
}

// Makes one node and wires it up: catalogue values are copied into its TalentController, along
// with the pictures that show its state. AddTrees calls this with n rising from 0, so in a list
// that starts empty a node's position equals its idtalent; keep that order.
void AddNode(SkillTreeController& window, SelectMapController& map, int tree, int n, const TalentNode& node,
             engine::Transform* column, Vector2 at) {
    engine::GameObject* go = Group(kNodeNames[static_cast<size_t>(tree)] + std::to_string(n), column, at);
    MenuText("Name", &go->transform(), {0.f, -0.42f}, 0.13f, {}, kOrder + 6)->SetText(node.name);
    auto* talent = go->AddComponent<TalentController>();
    talent->idtalent = n;
    talent->typetalent = tree;
    talent->talentCondition = node.condition;
    talent->maxTalent = node.maxTalent();
    talent->numberlevel = node.numberlevel;
    talent->pointUpg = node.pointUpg;
    talent->spriteFrameOut = Art("FrameOut", &go->transform(), {}, {0.66f, 0.66f}, "Nkhung2_5a", kOrder + 1);
    talent->spriteFrameIn =
        Art("FrameIn", &go->transform(), {}, {0.56f, 0.56f}, TalentController::TreeColour(tree), kOrder + 2);
    talent->spriteIcon = Art("Icon", &go->transform(), {0.f, 0.03f}, {0.42f, 0.42f}, node.icon, kOrder + 3);
    for (int i = 0; i < node.maxTalent(); ++i) {
        // Centres the pips under the icon: three stand at -0.1, 0 and 0.1, a single one at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(node.maxTalent() - 1) / 2.f) * 0.1f;
        talent->imglevel.push_back(
            Art("Pip" + std::to_string(i), &go->transform(), {x, -0.24f}, {0.07f, 0.07f}, "pip", kOrder + 4)
                ->gameObject());
    }
    talent->Point = Group("Point", &go->transform());
    talent->skillTreeCon = &window;
    talent->selectMapCon = &map;
    // The click handler may outlive the component, so it holds a weak reference and does nothing
    // once the talent is gone.
    const engine::WeakRef<TalentController> self = talent;
    TapArea(*go, {0.66f, 0.66f}, kOrder + 5, [self] {
        if (self) self->OnclickMySefl();
    });
    // Pointers to the window's own lists, in tree-number order. `tree` is not range checked, so it
    // must be 0, 1 or 2.
    std::vector<engine::WeakRef<engine::GameObject>>* trees[] = {&window.talentWp, &window.talentGun,
                                                                 &window.talentDef};
    trees[tree]->push_back(go);
}

// Each tree gets a column object, and positions are relative to it, so Layout can centre every
// tree on x = 0. Links are drawn at kOrder, below the frames, which hide the line ends that run to
// a node's centre.
void AddTrees(SkillTreeController& window, SelectMapController& map, engine::Transform* tab) {
    for (int t = 0; t < TalentCatalogue::kTrees; ++t) {
        engine::Transform* column =
            &Group(kTreeTerms[static_cast<size_t>(t)], tab, {kTreeX[static_cast<size_t>(t)], 0.f})->transform();
        MenuText("Header", column, {0.f, 1.9f}, 0.22f, kTreeTerms[static_cast<size_t>(t)], kOrder + 6);
        const auto& nodes = TalentCatalogue::All()[static_cast<size_t>(t)];
        const std::vector<Vector2> at = Layout(nodes, t);
        // Starts at 1, since the root has nothing above it to link to.
        for (int n = 1; n < static_cast<int>(nodes.size()); ++n) {
            // The either-node gets two lines, one to each node that can open it; others get one,
            // to the node in their condition.
            const bool either = t == TalentCatalogue::kEitherTree && n == TalentCatalogue::kEitherNode;
            for (int from : either ? std::vector<int>{TalentCatalogue::kEitherA, TalentCatalogue::kEitherB}
                                   : std::vector<int>{nodes[static_cast<size_t>(n)].condition})
                Link(column, at[static_cast<size_t>(n)], at[static_cast<size_t>(from)]);
        }
        for (int n = 0; n < static_cast<int>(nodes.size()); ++n)
            AddNode(window, map, t, n, nodes[static_cast<size_t>(n)], column, at[static_cast<size_t>(n)]);
    }
}

// Builds one sign's card and hands its texts, pips and coin picture to a ZodiacController on the
// card itself. Cards are 2.8 wide and 3 apart: signs 0 to 3 stand at x = -4.5, -1.5, 1.5 and 4.5.
void AddSign(SkillTreeController& window, SelectMapController& map, int sign, engine::Transform* tab) {
    engine::GameObject* card = Picture("Sign" + std::to_string(sign), tab,
                                       {-4.5f + 3.f * static_cast<float>(sign), -0.35f}, {2.8f, 4.6f}, "board", kOrder);
    // A dark card, so its light texts read.
    style::Paint(*card->GetComponent<engine::Sprite>(), style::Piece::Panel);
    engine::Transform* c = &card->transform();
    auto* zodiac = card->AddComponent<ZodiacController>();
    zodiac->type = sign;
    zodiac->skillTree = &window;
    zodiac->selectMapCon = &map;
    // An empty anchor on the same spot as the art, kept per sign in the window.
    window.posZodiac[static_cast<size_t>(sign)] = Group("posZodiac", c, {0.f, 1.55f});
    Art("Art", c, {0.f, 1.55f}, {0.9f, 0.9f}, kSignArt[static_cast<size_t>(sign)], kOrder + 3);
    // Term keys count from 1 while signs count from 0: sign 0 reads "zodiac_name_1".
    MenuText("Name", c, {0.f, 0.95f}, 0.22f, "zodiac_name_" + std::to_string(sign + 1), kOrder + 6);
    zodiac->textMeshDes = MenuText("Des", c, {0.f, 0.3f}, 0.15f, {}, kOrder + 6);
    // These pips start at a fixed left edge, x = -1, and run right in steps of 0.22; unlike a
    // talent's pips they are not centred.
    for (int i = 0; i < ZodiacController::kMaxLevel; ++i)
        zodiac->level[static_cast<size_t>(i)] =
            Art("Pip" + std::to_string(i), c, {-1.f + 0.22f * static_cast<float>(i), -0.45f}, {0.14f, 0.14f}, "pip",
                kOrder + 4)
                ->gameObject();
    zodiac->spriteCoin = Art("Currency", c, {-0.45f, -0.9f}, {0.3f, 0.3f}, "gem buy", kOrder + 4);
    zodiac->textMeshPrice = MenuText("Price", c, {0.3f, -0.9f}, 0.2f, {}, kOrder + 6);
    const engine::WeakRef<ZodiacController> self = zodiac;
    engine::Button* upgrade = SpriteButton(
        "ZodiacUpgrade" + std::to_string(sign), c, {0.f, -1.45f}, {2.f, 0.5f}, "button", {"", "Unlock"},
        [self] {
            if (self) self->OnclickUpgrade();
        },
        {}, kOrder + 2);
    // SpriteButton returns the button, not its label, so the text is fetched from its children for
    // the controller to hold.
    zodiac->textMeshUpgrade = upgrade->gameObject()->GetComponentInChildren<engine::TextMesh>();
    engine::Button* choose = SpriteButton("Zodiac" + std::to_string(sign), c, {0.f, -2.f}, {1.6f, 0.45f}, "button",
                                          {"zodiac_choose", ""}, {}, {}, kOrder + 2);
    // OnclickZodiac is passed the button's object rather than a number, so the sign number is
    // attached to that object.
    choose->gameObject()->AddComponent<IndexController>()->index = sign;
    const engine::WeakRef<SkillTreeController> tree = &window;
    const engine::WeakRef<engine::GameObject> item = choose->gameObject();
    // Added after creation because the handler needs the button's own object, which does not exist
    // until SpriteButton has returned.
    choose->AddOnClick([tree, item] {
        if (tree && item) tree->OnclickZodiac(*item);
    });
}

// Fills the popup template. Parts that depend on the talent are stored in UpgradeTalent; the
// frames and the icon get starting sprites here, and the fixed captions take their terms directly.
void BuildUpgradeTalent(engine::GameObject& go) {
    auto* popup = go.AddComponent<UpgradeTalent>();
    popup->halfSize = {kPopupBoard.x / 2.f, kPopupBoard.y / 2.f};
    auto* screen = go.AddComponent<MenuScreen>();
    engine::Transform* b = &DialogBoard(go, kPopupBoard)->transform();
    // The board is drawn at kDialogOrder + 2, so its contents start two above that; the texts at o
    // + 4 come out on top.
    const int o = kDialogOrder + 4;
    const engine::WeakRef<UpgradeTalent> self = popup;
    engine::Transform* icon = &Group("Icon", b, {-2.f, 0.6f})->transform();
    popup->spriteFrameOut = Art("FrameOut", icon, {}, {0.9f, 0.9f}, "Nkhung2_5", o);
    popup->spriteFrameIn = Art("FrameIn", icon, {}, {0.78f, 0.78f}, "Nblue", o + 1);
    popup->spriteIcon = Art("Icon", icon, {0.f, 0.04f}, {0.58f, 0.58f}, "IdmgWp", o + 2);
    // Makes one centred row of pips and stores them in ROW, whose existing size decides how many:
    // five run from -0.32 to 0.32, three from -0.16 to 0.16. Generic because the three rows have
    // different lengths.
    const auto pips = [&](auto& row, const char* name) {
        engine::GameObject* group = Group(name, icon, {0.f, -0.6f});
        const float n = static_cast<float>(row.size());
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = Art("Pip" + std::to_string(i), &group->transform(),
                         {(static_cast<float>(i) - (n - 1.f) / 2.f) * 0.16f, 0.f}, {0.11f, 0.11f}, "pip", o + 3)
                         ->gameObject();
        // The three groups share one position, so each starts hidden; showing more than one would
        // draw their pips over each other.
        group->SetActive(false);
        return group;
    };
    popup->level5 = pips(popup->imglevel5, "level5");
    popup->level4 = pips(popup->imglevel4, "level4");
    popup->level3 = pips(popup->imglevel3, "level3");
    popup->textMeshName = MenuText("Name", b, {0.3f, 1.15f}, 0.26f, {}, o + 4);
    MenuText("Now", b, {0.3f, 0.8f}, 0.15f, "talent_now", o + 4)->SetColor({0.f, 1.f, 1.f, 1.f});
    popup->textMeshDesNow = MenuText("DesNow", b, {0.3f, 0.45f}, 0.16f, {}, o + 4);
    // Caption and description hang under one object, so the next-level part can be shown or hidden
    // as a unit. Cost below is grouped for the same reason.
    engine::GameObject* next = Group("Next", b, {0.3f, -0.2f});
    popup->Next = next;
    MenuText("Label", &next->transform(), {0.f, 0.25f}, 0.15f, "talent_next", o + 4)->SetColor({0.f, 1.f, 1.f, 1.f});
    popup->textMEshDesAfter = MenuText("DesAfter", &next->transform(), {0.f, -0.1f}, 0.16f, {}, o + 4);
    engine::GameObject* cost = Group("Cost", b, {-1.4f, -0.9f});
    popup->Cost = cost;
    popup->textMeshPoint = MenuText("Point", &cost->transform(), {-0.6f, 0.f}, 0.18f, {}, o + 4);
    Art("Coin", &cost->transform(), {0.2f, 0.f}, {0.26f, 0.26f}, "coin buy", o + 3);
    popup->textMeshPrice = MenuText("Price", &cost->transform(), {0.85f, 0.f}, 0.18f, {}, o + 4);
    // Parented to the board and not to Cost, so its visibility does not depend on that group.
    popup->txtRequiredLevel = MenuText("txtRequiredLevel", b, {-1.4f, -1.25f}, 0.16f, {}, o + 4);
    engine::Button* upgrade = SpriteButton(
        "btnUpgrade", b, {1.6f, -1.05f}, {1.5f, 0.5f}, "button", {"", "Upgrade"},
        [self] {
            if (self) self->OnclickUpgrade();
        },
        {}, o);
    popup->btnUpgrade = upgrade->gameObject();
    popup->textMeshUpgrade = upgrade->gameObject()->GetComponentInChildren<engine::TextMesh>();
    // The close button also serves as the screen's back button, so both ways out run OnclickClose.
    screen->back = SpriteButton(
        "btnClose", b, {2.3f, 1.15f}, {0.8f, 0.45f}, "btn_close", {"btn_close", ""},
        [self] {
            if (self) self->OnclickClose();
        },
        {}, o);
}

// Fills the reset question's template. Both answers go to ResetTalentComfirm, and nothing is reset
// here.
void BuildResetTalentComfirm(engine::GameObject& go) {
    auto* dialog = go.AddComponent<ResetTalentComfirm>();
    auto* screen = go.AddComponent<MenuScreen>();
    engine::Transform* b = &DialogBoard(go, {5.4f, 2.4f})->transform();
    const int o = kDialogOrder + 4;
    MenuText("Question", b, {0.f, 0.55f}, 0.22f, "talent_reset_ask", o);
    MenuText("Note", b, {0.f, 0.05f}, 0.17f, "talent_reset_note", o);
    const engine::WeakRef<ResetTalentComfirm> self = dialog;
    SpriteButton(
        "btnConfirm", b, {-1.2f, -0.7f}, {1.8f, 0.55f}, "button", {"btn_ok", ""},
        [self] {
            if (self) self->ComfirmReset();
        },
        {}, o);
    // Back is tied to the cancel button, so leaving the dialog that way does not confirm the
    // reset.
    screen->back = SpriteButton(
        "btnCancel", b, {1.2f, -0.7f}, {1.8f, 0.55f}, "button", {"btn_cancel", ""},
        [self] {
            if (self) self->Cancel();
        },
        {}, o);
}

} // namespace

// Gathers the names Art may ask for: the fixed frames and marks, the sign art, and the icons from
// the catalogue. A new talent's icons are picked up from its node without an edit here.
void RegisterTalentSprites() {
    std::vector<std::string> names{"Nblue",     "Nred",      "Ngreen",    "Ngray",      "khung 1b color",
                                   "Nkhung2_3", "Nkhung2_4", "Nkhung2_5", "Nkhung2_5a", "pip",
                                   "link",      "gem buy",   "coin buy",  "selected"};
    names.insert(names.end(), kSignArt.begin(), kSignArt.end());
    for (const auto& tree : TalentCatalogue::All())
        for (const TalentNode& node : tree) {
            names.push_back(node.icon);
            // Nodes are built with the plain icon; the locked variant is registered as well, so it
            // is in the collection when a talent's look has to change.
            names.push_back(node.lockedIcon());
        }
    engine::SpriteCollection::Register(kTalentSprites, names);
}

// The keys come from the controllers' own constants, so the name a template is registered under
// and the name the controller knows cannot drift apart.
void RegisterTalentTemplates() {
    engine::Resources::RegisterIfAbsent(TalentController::kPopup, BuildUpgradeTalent);
    engine::Resources::RegisterIfAbsent(SkillTreeController::kComfirmReset, BuildResetTalentComfirm);
}

// Expects a panel without this window, since it adds a controller and children on each call.
// Sprites are registered first because the pictures made below draw from that collection.
void AddTalentWindow(SelectMapController& map, engine::GameObject& panel) {
    RegisterTalentSprites();
    RegisterTalentTemplates();
    auto* window = panel.AddComponent<SkillTreeController>();
    engine::Transform* p = &panel.transform();
    const engine::WeakRef<SkillTreeController> self = window;
    const std::array<std::pair<const char*, const char*>, 2> tabs{
        {{"talent_tab_trees", "Trees"}, {"talent_tab_zodiac", "Zodiac"}}};
    // Button and page share the index t in btnAll and systemTalentAll, and the IndexController
    // carries it to the click handler. Keys 1 and 2 work as shortcuts for the tabs.
    for (int t = 0; t < 2; ++t) {
        engine::Button* tab =
            SpriteButton("Tab" + std::to_string(t), p, {-3.75f + 1.7f * static_cast<float>(t), 2.35f}, {1.6f, 0.5f},
                         t == 0 ? "Btn_2" : "Btn_1", {tabs[static_cast<size_t>(t)].first, ""}, {},
                         {t == 0 ? engine::KeyCode::Alpha1 : engine::KeyCode::Alpha2}, kOrder + 2);
        tab->gameObject()->AddComponent<IndexController>()->index = t;
        const engine::WeakRef<engine::GameObject> item = tab->gameObject();
        tab->AddOnClick([self, item] {
            if (self && item) self->OnclickBtnAll(*item);
        });
        window->btnAll[static_cast<size_t>(t)] = tab->gameObject();
        window->systemTalentAll[static_cast<size_t>(t)] = Group(tabs[static_cast<size_t>(t)].second, p);
    }
    engine::Transform* trees = &window->systemTalentAll[0]->transform();
    AddTrees(*window, map, trees);
    // Parented to the trees page, so it is hidden together with the trees when the zodiac page is
    // up.
    SpriteButton(
        "btnReset", trees, {4.85f, 2.35f}, {1.9f, 0.5f}, "button", {"talent_reset", ""},
        [self] {
            if (self) self->OnClickReset();
        },
        {}, kOrder + 2);
    engine::Transform* signs = &window->systemTalentAll[1]->transform();
    // The count matches kSignArt, which AddSign indexes by sign; raising it needs more art there
    // and room in posZodiac.
    for (int s = 0; s < 4; ++s)
        AddSign(*window, map, s, signs);
    // One marker serves the four cards. At kOrder + 1 it lies over a card but under the sign art
    // at kOrder + 3. Its caption is a child, so it moves and hides with it.
    engine::ClippedSprite* marker = Art("selectedZodiac", signs, {}, {1.15f, 1.15f}, "selected", kOrder + 1);
    MenuText("Caption", marker->transform(), {0.f, 0.68f}, 0.15f, "zodiac_selected", kOrder + 6);
    window->selectedZodiac = marker->gameObject();
    // Stays hidden at build time, as no sign is chosen here and its position is still the page's
    // centre.
    marker->gameObject()->SetActive(false);
    // Must stay last: choosing a tab concerns the buttons and pages of both tabs, and their slots
    // are filled by the loop above.
    window->SetBtnAll(0);
}

} // namespace content
