#pragma once
// The shop panel's page of pets and health potions (tab 3): four pets with a buy-or-equip button each, potions one
// at a time for gems; it keeps the panel's pet figure and summary in step with the equipped pet.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>

namespace engine {
class TextMesh;
}

class ShopController;

class ShopPetAndHpController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    std::array<Object, 4> btnPet;            // scene: the pet rows, by pet id
    std::array<Object, 4> btnBuyEquip;       // scene
    std::array<Object, 4> textMeshPrice;     // scene: shown while the pet is not owned
    std::array<Text, 4> textMeshBuyEquip;    // scene
    Object Equiped;                          // scene
    Text TextMeshPriceHp;                    // scene
    Text textMeshHP;                         // scene
    engine::WeakRef<ShopController> ShopCon; // scene

    int idPetNow = 0;
    int priceHp = 15;
    static constexpr std::array<int, 4> pricePet{500, 800, 1000, 1200};

    // Each time the page shows.
    void OnEnable() override;

    void OnclickBuyEquipPet(engine::GameObject& tapped);
    void OnclickBuyHp();
    void SetEquiped(int id);
    void SetPet();
    void SettextHP();
    void ChangeGem();
};
