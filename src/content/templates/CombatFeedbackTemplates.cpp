/*
 * Registers the feedback shown in combat: floating hit, crit and miss texts, the combo counter and
 * the combo notice. The floating texts share BuildFloatingNumber and differ in type, text, colour
 * and size. The counter and the notice are interface pieces that are built inactive, so they stay
 * hidden until other code switches them on.
 */
#include "content/templates/CombatFeedbackTemplates.h"

#include "combat/TextmeshBlood.h"
#include "content/UiPieces.h"
#include "content/sceneries/NumberSpacing.h"
#include "hero/ComBoController.h"
#include "hero/ComboNoti.h"
#include "hero/SetLayerTextMesh.h"
#include "platform/core/Resources.h"
#include "platform/core/SortingLayer.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"

#include <functional>

namespace content {
namespace {

// Numbers draw over the fighters and their effects, on a layer of their own.
constexpr const char* kNumberLayer = "Number";
constexpr int kNumberOrder = 20;
constexpr int kInterfaceOrder = 6;
constexpr engine::Color kHitColor{1.f, 0.25f, 0.2f, 1.f};
constexpr engine::Color kCritColor{1.f, 0.85f, 0.1f, 1.f};
constexpr engine::Color kMissColor{0.85f, 0.85f, 0.85f, 1.f};

engine::TextMesh* UiText(engine::GameObject& go, float size) {
    auto* text = go.AddComponent<engine::TextMesh>("", size);
    text->SetDrawSpace(engine::DrawSpace::Ui);
    text->SetSortingOrder(kInterfaceOrder);
    return text;
}

void BuildComboCounter(engine::GameObject& go) {
    go.transform().SetLocalPosition({470.f, 170.f, 0.f});
    auto* combo = go.AddComponent<ComBoController>();
    engine::GameObject* count = engine::GameObject::Create("NumberCombo", &go.transform());
    combo->textMeshNumberCombo = UiText(*count, 56.f);
    engine::GameObject* bonus = engine::GameObject::Create("IncreaseDmg", &go.transform());
    bonus->transform().SetLocalPosition({0.f, -52.f, 0.f});
    combo->textMeshIncreaseDmg = UiText(*bonus, 28.f);
    // The bonus line is switched off separately from the root, so activating the counter shows the
    // count alone. The bonus needs its own activation.
    bonus->SetActive(false);
    go.SetActive(false);
}

void BuildComboNotice(engine::GameObject& go) {
    go.transform().SetLocalPosition({0.f, 190.f, 0.f});
    // The starting sprite is one of the four names registered for this collection below; the
    // component keeps the icon so that it can be changed later.
    auto* icon = AddUiPicture(go, kComboNoticeSprites, "Double_kill", {360.f, 90.f}, kInterfaceOrder);
    go.AddComponent<ComboNoti>()->_icon = icon;
    go.SetActive(false);
}

} // namespace

// Layer and order are handed to SetLayerTextMesh rather than set on the mesh here. Hits and crits
// pass type 0 and an empty text, which leaves the number to be filled in on the created object,
// while a miss passes type 2 and brings its word with it.
void BuildFloatingNumber(engine::GameObject& go, int type, const std::string& text, engine::Color color,
                         float characterSize) {
    auto* mesh = go.AddComponent<engine::TextMesh>(text, characterSize);
    mesh->SetColor(color);
    auto* layer = go.AddComponent<SetLayerTextMesh>();
    layer->layer = kNumberLayer;
    layer->order = kNumberOrder;
    auto* number = go.AddComponent<TextmeshBlood>();
    number->type = type;
    number->textmeshblood = mesh;
    go.AddComponent<NumberSpacing>();
}

void RegisterCombatFeedbackTemplates() {
    // Added before the templates are registered, so that a number created from them finds its
    // layer by name.
    engine::SortingLayer::Add(kNumberLayer);
    engine::SpriteCollection::Register(kComboNoticeSprites, {"Double_kill", "Triple_kill", "Ultra_kill", "Penta_kill"});
    engine::Resources::RegisterIfAbsent(
        kTextmeshBlood, [](engine::GameObject& go) { BuildFloatingNumber(go, 0, "", kHitColor, 0.4f); });
    // A crit keeps the hit's type 0 and differs only in colour and size, 0.6 against 0.4, or one
    // and a half times as large.
    engine::Resources::RegisterIfAbsent(
        kTextmeshBloodCrit, [](engine::GameObject& go) { BuildFloatingNumber(go, 0, "", kCritColor, 0.6f); });
    engine::Resources::RegisterIfAbsent(
        kTextMeshMiss, [](engine::GameObject& go) { BuildFloatingNumber(go, 2, "Miss", kMissColor, 0.4f); });
    engine::Resources::RegisterIfAbsent(kComboCounter, BuildComboCounter);
    engine::Resources::RegisterIfAbsent(kComboNotice, BuildComboNotice);
}

} // namespace content
