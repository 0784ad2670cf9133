#pragma once
// The menu scene with the shop: a save set up before the menu's first frame (tutorial done unless the set-up says
// otherwise), the shop opened through its button, lists, dialogs and texts read back from the real scene.
#include "support/MenuFixture.h"

#include "menus/DialogUpgradeController.h"
#include "menus/ShopController.h"
#include "menus/ShopListController.h"
#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <functional>
#include <string>

namespace menus_test {

class ShopFixture {
  public:
    explicit ShopFixture(const std::function<void()>& state = {})
        : menu([state] {
              GameManager::Tutorial = 5;
              GameManager::levelPet[2] = 1;
              if (state) state();
          }) {}

    static ShopController* Shop() { return engine::FindObjectOfType<ShopController>(); }
    static DialogUpgradeController* Dialog() { return engine::FindObjectOfType<DialogUpgradeController>(); }
    // The list of TAB, shown or not.
    template <class List> static List* ListOf(int tab) {
        ShopController* shop = Shop();
        if (!shop || !shop->systemShopAll[static_cast<std::size_t>(tab)]) return nullptr;
        return shop->systemShopAll[static_cast<std::size_t>(tab)]->GetComponent<List>();
    }

    bool Open() {
        if (!menu.Press("btnShop")) return false;
        menu.world.StepSeconds(0.6f);
        return Shop() && Shop()->isOpen();
    }
    bool Tab(int tab) {
        if (Shop() && Shop()->tab() == tab) return true;
        if (!menu.Press("Tab" + std::to_string(tab))) return false;
        return Shop()->tab() == tab;
    }
    // Opens the dialog of item ID on TAB through the buttons.
    DialogUpgradeController* OpenDialog(int tab, int id) {
        if (!Tab(tab) || !menu.Press("Upgrade" + std::to_string(id))) return nullptr;
        menu.world.StepSeconds(0.6f);
        return Dialog();
    }

    static std::string Text(const engine::WeakRef<engine::TextMesh>& text) { return text ? text->text() : "<none>"; }
    static std::string SpriteOf(const engine::WeakRef<engine::Sprite>& sprite) {
        return sprite ? sprite->spriteName() : "<none>";
    }
    // Times SOUND (an effect clip's name) was played since the world began or the last ClearSounds.
    static int Played(const std::string& sound) {
        int n = 0;
        for (const auto& s : engine::World::Current().Service<engine::AudioService>().Recorded())
            if (s.clip == sound) ++n;
        return n;
    }
    static void ClearSounds() { engine::World::Current().Service<engine::AudioService>().ClearRecorded(); }

    MenuFixture menu;
};

} // namespace menus_test
