/*
 * Builds the shop panel inside the map: four tabs, a page for each, the posed heroes, the stat
 * summary, the pets, and the templates for the upgrade dialog and the preview shots.
 * BuildShopPanel registers sprites and templates first, then creates the heroes, then the pages
 * that keep references to them. The builders fill the controllers' fields and vectors, where
 * position is the link: entry i of each row vector belongs to row i, and page i to tab i. Taps
 * travel through weak references to a controller, which reads the tapped object's IndexController
 * to learn which row or tab it was. LoadoutReport reads the summary texts back as JSON.
 */
#include "content/sceneries/ShopPanelScenery.h"
#include "content/DialogStyle.h"

#include "content/sceneries/SelectMapScenery.h"
#include "content/templates/HeroTemplates.h"
#include "menus/DialogUpgradeController.h"
#include "menus/MenuKeys.h"
#include "menus/PetShopController.h"
#include "menus/PlayerShopController.h"
#include "menus/SelectMapController.h"
#include "menus/ShopController.h"
#include "menus/ShopGunController.h"
#include "menus/ShopItems.h"
#include "menus/ShopPetAndHpController.h"
#include "menus/ShopSkinController.h"
#include "menus/ShopWeaponController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/IndexController.h"
#include "state/GameManager.h"
#include "state/GameManagerTables.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Transform;
using engine::Vector2;

constexpr int kOrder = 60;        // over the panel's board
constexpr int kDialogOrder = 120; // over the map's windows
// Also decides where the potion stands: its row is the first one of the second column.
constexpr int kRowsPerColumn = 8;
// The same two names register the shot templates and are handed to the heroes as their bullet, so
// both ends must change together.
constexpr const char* kShot = "Shop/Shot";
constexpr const char* kBeam = "Shop/Beam";
// Demo codes of the gun heroes (pistol, MP5, shotgun, sniper, laser, mega buster); the others only attack.
constexpr std::array<int, 11> kGunDemo{12, 13, 14, 15, 16, 17, 0, 0, 0, 0, 0};
// Names and bonuses run in step with the sprites "pet0" to "pet3" and with the prices in
// ShopPetAndHpController.
constexpr std::array<const char*, 4> kPetNames{"OWL", "FOX", "CAT", "DRAGON"};
constexpr std::array<const char*, 4> kPetBonus{"", "+30% HP", "+20% DMG", "+30% DMG +10% CRIT"};

// Puts OBJECT's picture into the shop's collection.
engine::Sprite* ShopFace(GameObject& go, const std::string& sprite) {
    auto* face = go.GetComponent<engine::Sprite>();
    if (face) face->SetSprite(kShopSprites, sprite);
    return face;
}

// Picture can only draw from the map's collection, so the object is first made with "panel", a
// name registered there, and then switched to the shop's collection and the wanted sprite.
GameObject* ShopPicture(const std::string& name, Transform* parent, Vector2 at, Vector2 size, const std::string& sprite,
                        int order) {
    GameObject* go = Picture(name, parent, at, size, "panel", order);
    ShopFace(*go, sprite);
    return go;
}

// Uses the same two steps as ShopPicture: the button is built with the map's "button" face, which
// is then replaced. The caption, tap area and keys stay as SpriteButton made them.
engine::Button* ShopButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size,
                           const std::string& sprite, const Caption& caption, std::function<void()> onClick,
                           std::initializer_list<KeyCode> keys, int order) {
    engine::Button* button = SpriteButton(name, parent, at, size, "button", caption, std::move(onClick), keys, order);
    ShopFace(*button->gameObject(), sprite);
    return button;
}

// Finds the first text under the button, hidden ones included. The callers here ask while the
// caption is still the button's only text; fetch it before adding others such as stats or a price.
engine::TextMesh* CaptionOf(const engine::Button& button) {
    return button.gameObject()->GetComponentInChildren<engine::TextMesh>(true);
}

// Under a line of column labels.
Vector2 RowAt(int i) {
    return {1.05f + 3.4f * static_cast<float>(i / kRowsPerColumn),
            1.28f - 0.57f * static_cast<float>(i % kRowsPerColumn)};
}

// Where a row's stat C sits, from the row's middle.
Vector2 StatAt(std::size_t c) { return {-0.85f + 0.42f * static_cast<float>(c), -0.13f}; }

// What the four stat numbers of a row are, by list.
std::array<const char*, 4> StatTerms(ShopKind kind) {
    // The order must match the order in which the list writes its four numbers into textMeshInfo.
    // Skins take the default case.
    switch (kind) {
    case ShopKind::Weapon:
        return {"stat_damage", "stat_crit", "stat_speed", "stat_effect"};
    case ShopKind::Gun:
        return {"stat_damage", "stat_crit", "stat_speed", "stat_ammo"};
    default:
        return {"stat_damage", "stat_health", "stat_dodge", "stat_special"};
    }
}

// A line of labels over each column of rows, one over each stat.
void BuildStatLabels(ShopListController& list, Transform* page) {
    const std::array<const char*, 4> terms = StatTerms(list.kind());
    // Steps from the first row of one column to the first of the next, so labels appear only over
    // columns that have rows: 11 rows give labels at rows 0 and 8, and an empty list gives none.
    for (int first = 0; first < list.count(); first += kRowsPerColumn) {
        const Vector2 row = RowAt(first);
        for (std::size_t c = 0; c < terms.size(); ++c) {
            engine::TextMesh* label =
                MenuText("StatLabel" + std::to_string(first / kRowsPerColumn) + "_" + std::to_string(c), page,
                         {row.x + StatAt(c).x, row.y + 0.38f}, 0.1f, terms[c], kOrder + 4);
            label->SetBox({0.4f, 0.16f});
            label->SetColor({1.f, 1.f, 1.f, 0.8f});
        }
    }
}

// Binds a list's handler to one tapped object. Both are held weakly and tested at the tap, so a
// click after either is destroyed does nothing, and the stored function does not keep them alive.
template <class List>
std::function<void()> Tapped(const engine::WeakRef<List>& list, const engine::WeakRef<GameObject>& item,
                             void (ShopListController::*handler)(GameObject&)) {
    return [list, item, handler] {
        if (list && item) (list.get()->*handler)(*item);
    };
}

// The rows of a list, its markers and its hidden panel.
void BuildRows(ShopListController& list, Transform* page) {
    // The labels and rows depend on the list's kind() and count(), so both must already give their
    // final answers when this runs.
    BuildStatLabels(list, page);
    const int n = list.count();
    const engine::WeakRef<ShopListController> self = &list;
    // Each pass appends one entry to the list's vectors, which keeps entry i on row i. The
    // exception is spriteIcon, filled for weapons only; it stays empty for guns and skins, whose
    // icons are fixed here.
    for (int i = 0; i < n; ++i) {
        // No handler is passed, because the one added below needs the row's own object, which
        // exists only once the button is made.
        engine::Button* row =
            ShopButton("Item" + std::to_string(i), page, RowAt(i), {3.3f, 0.52f}, "lock tab", {"", ""}, {}, {}, kOrder);
        Transform* r = row->transform();
        // All rows share one handler, and this index is how it can tell them apart.
        row->gameObject()->AddComponent<IndexController>()->index = i;
        row->AddOnClick(
            Tapped(self, engine::WeakRef<GameObject>(row->gameObject()), &ShopListController::OnclickWeapon));
        list.btnWeapon.emplace_back(row->gameObject());
        GameObject* frame = ShopPicture("Frame", r, {-1.35f, 0.f}, {0.48f, 0.48f}, "khung-1", kOrder + 1);
        list.spriteFrame.emplace_back(frame->GetComponent<engine::Sprite>());
        if (list.kind() == ShopKind::Weapon) {
            GameObject* icon = ShopPicture("Icon", &frame->transform(), {}, {0.38f, 0.38f}, "icon-puch1", kOrder + 2);
            list.spriteIcon.emplace_back(icon->GetComponent<engine::Sprite>());
        } else {
            // Guns and skins show the silhouette of their kind in the frame.
            const std::span<const char* const> pictures =
                list.kind() == ShopKind::Gun ? std::span<const char* const>(DialogUpgradeController::nameSpriteGun)
                                             : std::span<const char* const>(DialogUpgradeController::nameSpriteSkin);
            // A list longer than its picture table gets a frame without an icon instead of a read
            // past the table's end.
            if (static_cast<std::size_t>(i) < pictures.size())
                ShopPicture("Icon", &frame->transform(), {}, {0.38f, 0.38f}, pictures[static_cast<std::size_t>(i)],
                            kOrder + 2);
        }
        // The row's caption is its name and level.
        engine::TextMesh* name = CaptionOf(*row);
        // SpriteButton centres the caption; it moves up and to the left here to leave the lower
        // half of the row to the stats.
        name->transform()->SetLocalPosition({-0.25f, 0.13f});
        name->SetCharacterSize(0.15f);
        // Between the picture and the upgrade button.
        name->SetBox({1.55f, 0.24f});
        list.TextMeshName.emplace_back(name);
        for (std::size_t c = 0; c < 4; ++c) {
            engine::TextMesh* info = MenuText("Info" + std::to_string(c), r, StatAt(c), 0.12f, {}, kOrder + 4);
            info->SetBox({0.4f, 0.2f});
            list.textMeshInfo[c].emplace_back(info);
        }
        // Shared by the button and the progress bar, so moving it moves both.
        constexpr Vector2 kUpgradeAt{1.12f, 0.05f};
        engine::Button* upgrade = ShopButton("Upgrade" + std::to_string(i), r, kUpgradeAt, {0.9f, 0.32f}, "upgrade tab",
                                             {"", "UPGRADE"}, {}, {}, kOrder + 6);
        // The upgrade handler receives this button and not the row, so the button needs an index
        // of its own.
        upgrade->gameObject()->AddComponent<IndexController>()->index = i;
        upgrade->AddOnClick(
            Tapped(self, engine::WeakRef<GameObject>(upgrade->gameObject()), &ShopListController::OnclickUpgrade));
        list.btnUpgrade.emplace_back(upgrade->gameObject());
        list.textMeshUpgrade.emplace_back(CaptionOf(*upgrade));
        GameObject* bar = GameObject::Create("Bar", r);
        // The bar hangs on the row and not on the button, at the distance the list controller
        // defines, so its place does not depend on the button's transform.
        bar->transform().SetLocalPosition({kUpgradeAt.x, kUpgradeAt.y + ShopListController::kBarBelowButton});
        auto* clip = bar->AddComponent<engine::ClippedSprite>(kShopSprites, "bar", Vector2{0.9f, 0.07f});
        clip->SetDrawSpace(engine::DrawSpace::Ui);
        clip->SetSortingOrder(kOrder + 7);
        list.clipUpgrade.emplace_back(clip);
    }
    // The chosen row stands in a light frame, as the chosen tab does: under the row, clear of its texts.
    list.Selected = ShopPicture("Selected", page, {}, {3.38f, 0.58f}, "tab selected", kOrder - 1);
    // One marker serves the whole list and starts hidden. Its letter is a child, so it moves and
    // hides with the marker.
    list.Equiped = ShopPicture("Equiped", page, {}, {0.26f, 0.2f}, "equiped", kOrder + 8);
    MenuText("Equiped Caption", &list.Equiped->transform(), {}, 0.12f, {}, kOrder + 9)->SetText("E");
    list.Equiped->SetActive(false);
    list.scrollClip = ShopPicture("scrollClip", page, {}, {0.04f, 0.11f}, "scroll", kOrder + 9);
}

// A posed hero per weapon or gun, all at one place; the lists show one at a time.
GameObject* BuildHeroes(const std::string& name, Transform* parent, const std::string& prefix, int count,
                        const int* demo) {
    GameObject* group = GameObject::Create(name, parent);
    group->transform().SetLocalPosition({-4.7f, -1.6f});
    for (int i = 0; i < count; ++i) {
        // The template's name is the prefix with the index, such as "Wp/0". A hero that cannot be
        // made is skipped; Children lists by child order, so its entry i is hero i as long as all
        // of them load.
        GameObject* hero =
            engine::InstantiateUnder(engine::Resources::Load(prefix + std::to_string(i)), &group->transform());
        if (!hero) continue;
        hero->transform().SetLocalPosition({});
        hero->transform().SetLocalScale({0.9f, 0.9f, 1.f});
        // The preview belongs to the interface, so the skeleton is moved into that draw space and
        // given an order just above the panel's own items.
        if (auto* skeleton = hero->GetComponent<engine::SkeletonAnimation>()) {
            skeleton->space = engine::DrawSpace::Ui;
            skeleton->sorting = kOrder + 2;
        }
        auto* figure = hero->AddComponent<PlayerShopController>();
        // Weapon heroes pass no table and get type 0. Gun heroes take entry i, so the table needs
        // at least as many entries as there are heroes.
        figure->type = demo ? demo[i] : 0;
        // Types 16 and 17, the guns at index 4 and 5, fire the beam; the others, type 0 included,
        // fire the plain shot.
        figure->bullet1 = figure->type == 16 || figure->type == 17 ? kBeam : kShot;
        hero->SetActive(false);
    }
    return group;
}

// Takes the direct children in order, hidden ones included, as they are at the call. The result
// holds weak references, so the group still owns the heroes.
std::vector<engine::WeakRef<GameObject>> Children(GameObject& group) {
    std::vector<engine::WeakRef<GameObject>> out;
    for (int i = 0; i < group.transform().childCount(); ++i)
        out.emplace_back(&group.transform().GetChild(i)->gameObject());
    return out;
}

// Lays out the six summary lines. Their positions in textMeshInfo are a contract with
// LoadoutReport, which reads 0 to 5 as damage, crit, attack speed, health, dodge and the last
// value, so a reordered row must be changed there too.
void BuildSummary(ShopController& shop, Transform* p) {
    const std::array<std::pair<const char*, const char*>, 6> rows{{{"attack", "shop_damage"},
                                                                   {"crit", "shop_crit"},
                                                                   {"att speed", "shop_atk_speed"},
                                                                   {"heath", "shop_health"},
                                                                   {"dodge", "shop_dodge"},
                                                                   {"attack", "shop_effect"}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 1.3f - 0.44f * static_cast<float>(i);
        GameObject* icon =
            ShopPicture("InfoIcon" + std::to_string(i), p, {-2.95f, y}, {0.3f, 0.3f}, rows[i].first, kOrder);
        // Only the last line's picture is handed to the shop, so the controller can exchange it;
        // "attack" is just what it starts with.
        if (i == 5) shop.spriteLastInfo = icon->GetComponent<engine::Sprite>();
        MenuText("InfoLabel" + std::to_string(i), p, {-2.2f, y}, 0.15f, rows[i].second, kOrder + 1);
        shop.textMeshInfo[i] = MenuText("textMeshInfo" + std::to_string(i), p, {-1.35f, y}, 0.2f, {}, kOrder + 1);
    }
    shop.textMeshLevel = MenuText("textMeshLevel", p, {-5.3f, 2.0f}, 0.26f, {}, kOrder + 1);
}

void BuildPets(ShopController& shop, Transform* p) {
    // The pet paces and hovers low in front of the hero, under his weapon and the stat rows, never over him.
    GameObject* anchor = GameObject::Create("PetPoint", p);
    // All four pets share this one anchor as their point; it is an empty object without a picture.
    anchor->transform().SetLocalPosition({-3.3f, -3.f});
    for (int i = 0; i < 4; ++i) {
        GameObject* pet = ShopPicture("Pet" + std::to_string(i) + " Figure", p, {-3.3f, -1.5f}, {0.5f, 0.4f},
                                      "pet" + std::to_string(i), kOrder + 14);
        auto* mover = pet->AddComponent<PetShopController>();
        mover->point = anchor;
        // Alternates between the two movement types: pets 0 and 2 get 0, pets 1 and 3 get 1.
        mover->type = i % 2;
        mover->orderBase = kOrder;
        // The pet's own sprite is listed as its child part, since the figure is a single picture.
        mover->child.emplace_back(pet->GetComponent<engine::Sprite>());
        shop.Pets[static_cast<std::size_t>(i)] = pet;
        pet->SetActive(false);
    }
}

// Builds four pet rows and one potion row with a controller of its own kind. Unlike the other
// pages it has no selection or upgrade parts, so it does not go through BuildRows.
void BuildPetPage(ShopController& shop, Transform* page) {
    auto* pets = page->gameObject().AddComponent<ShopPetAndHpController>();
    pets->ShopCon = &shop;
    const engine::WeakRef<ShopPetAndHpController> self = pets;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        GameObject* row = ShopPicture("PetRow" + std::to_string(i), page, RowAt(i), {3.3f, 0.52f}, "equip", kOrder);
        Transform* r = &row->transform();
        pets->btnPet[k] = row;
        ShopPicture("Icon", r, {-1.35f, 0.f}, {0.42f, 0.36f}, "pet" + std::to_string(i), kOrder + 1);
        MenuText("Name", r, {-0.3f, 0.12f}, 0.15f, {}, kOrder + 4)->SetText(kPetNames[k]);
        MenuText("Bonus", r, {-0.3f, -0.13f}, 0.12f, {}, kOrder + 4)->SetText(kPetBonus[k]);
        engine::Button* button = ShopButton("Pet" + std::to_string(i), r, {1.12f, 0.f}, {0.9f, 0.36f}, "upgrade tab",
                                            {"", "EQUIP"}, {}, {}, kOrder + 6);
        button->gameObject()->AddComponent<IndexController>()->index = i;
        // The handler identifies the pet by the button's index, so the button is captured as well,
        // weakly, and tested before it is dereferenced.
        const engine::WeakRef<GameObject> item = button->gameObject();
        button->AddOnClick([self, item] {
            if (self && item) self->OnclickBuyEquipPet(*item);
        });
        pets->btnBuyEquip[k] = button->gameObject();
        pets->textMeshBuyEquip[k] = CaptionOf(*button);
        // The gem and the number hang under one object, so the controller can show or hide the
        // whole price through a single handle.
        GameObject* price = GameObject::Create("Price", button->transform());
        ShopPicture("Gem", &price->transform(), {-0.25f, 0.f}, {0.2f, 0.2f}, "gem", kOrder + 8);
        MenuText("Value", &price->transform(), {0.12f, 0.f}, 0.15f, {}, kOrder + 9)
            ->SetText(std::to_string(ShopPetAndHpController::pricePet[k]));
        pets->textMeshPrice[k] = price;
    }
    pets->Equiped = ShopPicture("Equiped", page, {}, {0.26f, 0.2f}, "equiped", kOrder + 8);
    MenuText("Equiped Caption", &pets->Equiped->transform(), {}, 0.12f, {}, kOrder + 9)->SetText("E");

    // With eight rows to a column this is row 8, the top of the second column at (4.45, 1.28),
    // beside the first pet.
    const Vector2 at = RowAt(kRowsPerColumn);
    GameObject* potion = ShopPicture("PotionRow", page, at, {3.3f, 0.52f}, "equip", kOrder);
    Transform* r = &potion->transform();
    ShopPicture("Icon", r, {-1.35f, 0.f}, {0.3f, 0.4f}, "potion", kOrder + 1);
    MenuText("Name", r, {-0.55f, 0.12f}, 0.15f, "shop_potion", kOrder + 4);
    MenuText("Owned Label", r, {-0.75f, -0.13f}, 0.12f, "shop_owned", kOrder + 4);
    pets->textMeshHP = MenuText("textMeshHP", r, {-0.2f, -0.13f}, 0.13f, {}, kOrder + 4);
    // There is just one potion button, so its handler needs no index or item and can be passed in
    // directly.
    engine::Button* buy = ShopButton(
        "btnBuyHp", r, {1.12f, 0.05f}, {0.9f, 0.32f}, "Btn_green", {"shop_buy", ""},
        [self] {
            if (self) self->OnclickBuyHp();
        },
        {}, kOrder + 6);
    ShopPicture("Gem", buy->transform(), {-0.2f, -0.26f}, {0.16f, 0.16f}, "gem", kOrder + 8);
    pets->TextMeshPriceHp = MenuText("TextMeshPriceHp", buy->transform(), {0.1f, -0.26f}, 0.13f, {}, kOrder + 9);
}

// The upgrade dialog's column of one level: frame, icon with the item's name, level, four stats with icons.
void BuildColumn(DialogUpgradeController& d, Transform* parent, Vector2 at, bool now) {
    // Everything else in the column is a child of this frame, so the whole column moves with it
    // and the offsets below count from its middle.
    GameObject* frame =
        ShopPicture(now ? "FrameItemNow" : "FrameItemAfter", parent, at, {0.9f, 0.9f}, "khung-1", kDialogOrder + 4);
    Transform* f = &frame->transform();
    GameObject* icon =
        ShopPicture(now ? "SpriteItemNow" : "SpriteItemAfter", f, {}, {0.7f, 0.7f}, "pistol", kDialogOrder + 5);
    engine::TextMesh* name = MenuText("Name", f, {0.f, 0.6f}, 0.16f, {}, kDialogOrder + 7);
    engine::TextMesh* level = MenuText("Level", f, {0.f, -0.6f}, 0.18f, {}, kDialogOrder + 7);
    // References and not copies, so the loop writes straight into the dialog's own arrays for the
    // chosen side.
    std::array<DialogUpgradeController::Text, 4>& texts = now ? d.textMeshInfoNow : d.textMeshInfoAfter;
    std::array<DialogUpgradeController::Picture, 4>& icons = now ? d.spriteInfoNow : d.spriteInfoAfter;
    for (std::size_t i = 0; i < 4; ++i) {
        // Runs from -0.95 to -2.03 below the frame. With the frame at 1.4 the last stat stands at
        // -0.63 on the board, clear of the price line at -1.75.
        const float y = -0.95f - 0.36f * static_cast<float>(i);
        icons[i] =
            ShopPicture("InfoIcon" + std::to_string(i), f, {-0.4f, y}, {0.26f, 0.26f}, "attack", kDialogOrder + 5)
                ->GetComponent<engine::Sprite>();
        texts[i] = MenuText("Info" + std::to_string(i), f, {0.25f, y}, 0.17f, {}, kDialogOrder + 7);
    }
    if (now) {
        d.FrameItemNow = frame->GetComponent<engine::Sprite>();
        d.SpriteItemNow = icon->GetComponent<engine::Sprite>();
        d.textItemNow = name;
        d.textMeshLevelNow = level;
    } else {
        d.FrameItemAfter = frame->GetComponent<engine::Sprite>();
        d.SpriteItemAfter = icon->GetComponent<engine::Sprite>();
        d.textItemAfter = name;
        d.textMeshLevelAfter = level;
    }
}

// Builds the upgrade dialog over the map's windows: a shade, a board, the column for the current
// level, the column for the next one, and a price with its pay button. The pictures and texts set
// here are starting values in fields the controller can overwrite for the chosen item.
void BuildDialogUpgrade(GameObject& go) {
    auto* d = go.AddComponent<DialogUpgradeController>();
    const engine::WeakRef<DialogUpgradeController> self = d;
    auto* screen = go.AddComponent<MenuScreen>();
    Shade(&go.transform(), kDialogOrder);
    GameObject* board = Picture("board", &go.transform(), {}, {7.f, 4.6f}, "board", kDialogOrder + 2);
    style::Paint(*board->GetComponent<engine::Sprite>(), style::Piece::Panel);
    board->AddComponent<engine::UiHitBox>(Vector2{7.f, 4.6f});
    d->board = board;
    Transform* b = &board->transform();
    BuildColumn(*d, b, {-1.5f, 1.4f}, true);
    // Holds the arrow and the whole second column, so hiding this one object leaves just the
    // current level on the board.
    GameObject* next = GameObject::Create("Next", b);
    d->Next = next;
    ShopPicture("Arrow", &next->transform(), {0.f, 1.4f}, {0.5f, 0.3f}, "arrow", kDialogOrder + 4);
    BuildColumn(*d, &next->transform(), {1.5f, 1.4f}, false);
    d->spriteCoinAndGem = ShopPicture("Currency", b, {-1.2f, -1.75f}, {0.34f, 0.34f}, "gem", kDialogOrder + 5)
                              ->GetComponent<engine::Sprite>();
    d->textMeshPrice = MenuText("textMeshPrice", b, {-0.45f, -1.75f}, 0.24f, {}, kDialogOrder + 7);
    engine::Button* pay = ShopButton(
        "btnUpgrade", b, {1.3f, -1.75f}, {1.5f, 0.55f}, "Btn_green", {"", "Buy"},
        [self] {
            if (self) self->OnclickUpgrade();
        },
        {}, kDialogOrder + 6);
    // The controller gets the button's picture and caption rather than the button itself, which is
    // enough to change its look and wording.
    d->btnUpgrade = pay->GetComponent<engine::Sprite>();
    d->textMeshUpgrade = CaptionOf(*pay);
    engine::Button* close = SpriteButton(
        "btnClose", b, {3.f, 1.95f}, {0.8f, 0.45f}, "btn_close", {"btn_close", ""},
        [self] {
            if (self) self->OnclickClose();
        },
        {}, kDialogOrder + 6);
    d->btnclose = close->GetComponent<engine::UiHitBox>();
    // The back action uses the close button, so both ways out run OnclickClose.
    screen->back = close;
}

// Builds one preview projectile. It draws one order above the heroes, and its size is in pixels
// and not in menu units, unlike the panel's own pictures.
void BuildShot(GameObject& go, const std::string& sprite, Vector2 size) {
    auto* face = go.AddComponent<engine::Sprite>(kShopSprites, sprite, size);
    face->SetDrawSpace(engine::DrawSpace::Ui);
    face->SetSortingOrder(kOrder + 3);
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    // Without this the shot would sink while it crosses the preview.
    body->SetGravityScale(0.f);
    // Light, so one push sends it across the preview in the menu's pixels.
    body->SetMass(0.02f);
    // Sets its own end when it is built, so whoever fires it has nothing to clean up.
    engine::Destroy(&go, 0.8f);
}

// A short effect that removes itself after 0.6 seconds. Its order is one above the dialog's texts
// at + 7, so it draws over the button it plays on.
void BuildEffBtn(GameObject& go) {
    auto* face = go.AddComponent<engine::Sprite>(kShopSprites, "eff_btn", Vector2{1.f, 1.f});
    face->SetDrawSpace(engine::DrawSpace::Ui);
    face->SetSortingOrder(kDialogOrder + 8);
    engine::Destroy(&go, 0.6f);
}

} // namespace

void RegisterShopSprites() {
    std::vector<std::string> names{"equip",        "lock tab",  "lock button", "upgrade tab",  "bar",       "scroll",
                                   "selected",     "equiped",   "tab",         "tab selected", "Btn_green", "Btn_blue",
                                   "gem",          "coin copy", "medal",       "attack",       "stun",      "slow",
                                   "fire",         "ice",       "crit",        "att speed",    "heath",     "dodge",
                                   "numberbullet", "potion",    "arrow",       "eff_btn",      "shot",      "beam",
                                   "pet0",         "pet1",      "pet2",        "pet3",         "panel"};
    // The names from the controllers' own tables are added here, so a frame, gun, skin or weapon
    // picture added to a table is registered without a change to this list.
    for (const char* frame : DialogUpgradeController::nameFrame)
        names.emplace_back(frame);
    for (const char* gun : DialogUpgradeController::nameSpriteGun)
        names.emplace_back(gun);
    for (const char* skin : DialogUpgradeController::nameSpriteSkin)
        names.emplace_back(skin);
    for (const auto& tiers : GameManagerTables::nameSpriteWeapon)
        names.insert(names.end(), tiers.begin(), tiers.end());
    // The tables may repeat a name. unique removes only neighbours that are equal, so the sort has
    // to come first; the list's order carries no meaning afterwards.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    engine::SpriteCollection::Register(kShopSprites, names);
}

void RegisterShopTemplates() {
    using engine::Resources;
    Resources::RegisterIfAbsent(DialogUpgradeController::kResource, BuildDialogUpgrade);
    Resources::RegisterIfAbsent("Eff/EffBtn", BuildEffBtn);
    // BuildShot takes a sprite and a size besides the object, so a lambda supplies them: 16 by 8
    // for the shot, 60 by 10 for the beam.
    Resources::RegisterIfAbsent(kShot, [](GameObject& go) { BuildShot(go, "shot", {16.f, 8.f}); });
    Resources::RegisterIfAbsent(kBeam, [](GameObject& go) { BuildShot(go, "beam", {60.f, 10.f}); });
}

void BuildShopPanel(SelectMapController& map, GameObject& panel) {
    // Registration comes first because BuildHeroes below loads the hero templates by name, and the
    // pictures name sprites of the shop's collection.
    RegisterShopSprites();
    RegisterShopTemplates();
    RegisterHeroTemplates();
    auto* shop = panel.AddComponent<ShopController>();
    shop->selectMapCon = &map;
    Transform* p = &panel.transform();
    const engine::WeakRef<ShopController> self = shop;

    const std::array<const char*, 4> tabTerms{"shop_tab_weapons", "shop_tab_guns", "shop_tab_skins", "shop_tab_pets"};
    // Like the row marker, it is a little larger than a tab, 1.6 by 0.56 against 1.5 by 0.46, and
    // one order lower, so it shows as a rim around the chosen tab.
    shop->Selected = ShopPicture("Selected", p, {}, {1.6f, 0.56f}, "tab selected", kOrder - 1);
    for (int i = 0; i < ShopController::kTabs; ++i) {
        // The key is the digit of the tab's place counted from one, so tab 2 answers to '3' and
        // stands at x = 3.49. The cast relies on the digit key codes following one another from
        // '1'.
        engine::Button* tab =
            ShopButton("Tab" + std::to_string(i), p, {0.25f + 1.62f * static_cast<float>(i), 2.05f}, {1.5f, 0.46f},
                       "tab", {tabTerms[static_cast<std::size_t>(i)], ""}, {}, {static_cast<KeyCode>('1' + i)}, kOrder);
        tab->gameObject()->AddComponent<IndexController>()->index = i;
        const engine::WeakRef<GameObject> item = tab->gameObject();
        // Added after creation because the handler passes the tab's own object on, and its index
        // tells the controller which page to open.
        tab->AddOnClick([self, item] {
            if (self && item) self->OnclickBtnShopAll(*item);
        });
        shop->btnShopAll.emplace_back(tab->gameObject());
        shop->textMeshTitle.emplace_back(CaptionOf(*tab));
    }

    // The heroes are created once and before the pages, since the weapon, gun and skin lists below
    // all take their references from these two groups.
    GameObject* weaponHeroes = BuildHeroes("PlayerWp", p, "Wp/", static_cast<int>(GameManager::kWeaponCount), nullptr);
    GameObject* gunHeroes =
        BuildHeroes("PlayerGun", p, "Gun/", static_cast<int>(GameManager::kGunCount), kGunDemo.data());
    shop->PlayerGunAndWp = {weaponHeroes, gunHeroes};

    // Creates a hidden page and appends it to systemShopAll. The calls below must therefore follow
    // the order of tabTerms: weapons, guns, skins, then pets and potions.
    const auto page = [&](const std::string& name) {
        GameObject* go = GameObject::Create(name, p);
        go->SetActive(false);
        shop->systemShopAll.emplace_back(go);
        return go;
    };
    // Links the list to the shop and then builds its rows on the page that carries the list's
    // component.
    const auto list = [&](ShopListController& l) {
        l.ShopCon = shop;
        BuildRows(l, l.transform());
    };
    auto* weapons = page("Weapons")->AddComponent<ShopWeaponController>();
    list(*weapons);
    weapons->playerWp = Children(*weaponHeroes);
    auto* guns = page("Guns")->AddComponent<ShopGunController>();
    list(*guns);
    guns->playerWp = Children(*gunHeroes);
    auto* skins = page("Skins")->AddComponent<ShopSkinController>();
    list(*skins);
    // The skin list refers to the very same hero objects as the other two lists, not to copies, so
    // showing or hiding one here affects what those lists see.
    skins->playerWp = Children(*weaponHeroes);
    skins->playerGun = Children(*gunHeroes);
    BuildPetPage(*shop, &page("PetsAndPotions")->transform());

    BuildSummary(*shop, p);
    BuildPets(*shop, p);
}

// Gives a JSON null when there is no shop or it is closed, so a caller can tell that apart from an
// open shop with blank values. The stats are the strings on screen, not numbers, and so are only
// as fresh as the last time the panel wrote them.
nlohmann::json LoadoutReport() {
    const ShopController* shop = engine::FindObjectOfType<ShopController>();
    if (!shop || !shop->isOpen()) return nullptr;
    // A text that is gone or was never set yields an empty string, so the report keeps all its
    // keys.
    const auto text = [shop](std::size_t i) -> std::string {
        return shop->textMeshInfo[i] ? shop->textMeshInfo[i]->text() : "";
    };
    return {{"tab", shop->tab()}, {"damage", text(0)}, {"crit", text(1)}, {"atkSpeed", text(2)},
            {"hp", text(3)},      {"dodge", text(4)},  {"last", text(5)}};
}

} // namespace content
