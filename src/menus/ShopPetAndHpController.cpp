/*
 * Sells health potions and pets for gems and lets the player equip an owned pet. Gems, potions,
 * pet levels and the equipped pet are all held in the game state; the handlers change them first
 * and then redraw the page from them. The potion price is the exception: it is worked out each
 * time the page shows and used until the next showing.
 */
#include "menus/ShopPetAndHpController.h"

#include "menus/ShopController.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/IndexController.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

namespace {

AudioController* Audio() { return AudioController::Instance(); }

bool Owned(int id) { return LevelAt(GameManager::levelPet, id) > 0; }

} // namespace

void ShopPetAndHpController::OnEnable() {
    // Starting again from 15 keeps the talent discount from adding up over repeated showings. The
    // cast drops fractions, so a table value of 2.5 would take off 2.
    priceHp = 15;
    if (const int t = LevelAt(GameManager::levelTalentDef, 10); t >= 1)
        priceHp -= static_cast<int>(Data::TalentDef.At(10, t));
    if (TextMeshPriceHp) TextMeshPriceHp->SetText(std::to_string(priceHp));
    idPetNow = GameManager::idPet;
    SetEquiped(idPetNow);
    SetPet();
    SettextHP();
}

void ShopPetAndHpController::OnclickBuyHp() {
    if (AudioController* audio = Audio()) audio->SoundButtonAll();
    // Having exactly the price is enough: with 15 gems at a price of 15 the purchase goes through
    // and leaves 0.
    if (GameManager::totalGem < priceHp) {
        if (AudioController* audio = Audio()) audio->SoundError();
        ChangeGem();
        return;
    }
    GameManager::totalGem -= priceHp;
    GameManager::totalHP += 1;
    SettextHP();
}

void ShopPetAndHpController::OnclickBuyEquipPet(engine::GameObject& tapped) {
    if (AudioController* audio = Audio()) audio->SoundButtonAll();
    const auto* index = tapped.GetComponent<IndexController>();
    // A tapped object without an index becomes -1 and is turned away by the range check, before
    // the id is used on any array.
    const int id = index ? index->index : -1;
    if (id < 0 || id >= static_cast<int>(pricePet.size())) return;
    if (Owned(id)) {
        SetEquiped(id);
    } else if (id != 2) {
        // Pet 2 is the starter pet; saved without it, its row offers nothing.
        const int price = pricePet[static_cast<std::size_t>(id)];
        if (GameManager::totalGem < price) {
            if (AudioController* audio = Audio()) audio->SoundError();
            ChangeGem();
        } else {
            GameManager::totalGem -= price;
            // Buying only raises the level from 0, which makes the pet owned; a second tap is
            // needed to equip it. With 600 gems, pet 0 at 500 leaves 100.
            GameManager::levelPet[static_cast<std::size_t>(id)] += 1;
        }
    }
    // Runs after equipping, buying and refusal alike, so the row always matches the state.
    SetPet();
    if (ShopCon) {
        ShopCon->SetPet();
        ShopCon->SettextInfoPlayer();
    }
}

void ShopPetAndHpController::SetEquiped(int id) {
    // A negative id means no pet: only the marker is hidden, and the equipped id is left alone.
    if (id < 0) {
        if (Equiped) Equiped->SetActive(false);
        return;
    }
    if (id >= static_cast<int>(btnPet.size()) || !Owned(id)) return;
    GameManager::idPet = id;
    if (Equiped && btnPet[static_cast<std::size_t>(id)]) {
        Equiped->SetActive(true);
        Equiped->transform().SetParent(&btnPet[static_cast<std::size_t>(id)]->transform(), false);
        Equiped->transform().SetLocalPosition({-1.525f, 0.11f, 0.f});
        Equiped->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    if (ShopCon) ShopCon->SettextInfoPlayer();
}

void ShopPetAndHpController::SetPet() {
    for (std::size_t i = 0; i < btnPet.size(); ++i) {
        const bool owned = Owned(static_cast<int>(i));
        // Ownership is part of the test, so an equipped id that names a pet not owned still shows
        // that row's price. The equipped row's button is disabled below.
        const bool equipped = owned && static_cast<int>(i) == GameManager::idPet;
        if (textMeshPrice[i]) textMeshPrice[i]->SetActive(!owned);
        if (textMeshBuyEquip[i]) {
            textMeshBuyEquip[i]->gameObject()->SetActive(owned);
            textMeshBuyEquip[i]->SetText(equipped ? "EQUIPED" : "EQUIP");
        }
        engine::GameObject* button = btnBuyEquip[i].get();
        if (!button) continue;
        if (auto* face = button->GetComponent<engine::Sprite>())
            face->SetSprite(equipped ? "lock button" : "upgrade tab");
        if (auto* box = button->GetComponent<engine::UiHitBox>()) box->SetEnabled(!equipped);
    }
}

void ShopPetAndHpController::SettextHP() {
    if (textMeshHP) textMeshHP->SetText(std::to_string(GameManager::totalHP));
}

void ShopPetAndHpController::ChangeGem() {
    if (ShopCon) ShopCon->ChangetextGem();
}
