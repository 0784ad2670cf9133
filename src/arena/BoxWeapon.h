#pragma once
// A weapon box: its content (a melee weapon, a gun or a skin) and the icon that shows it. The client that
// controls the box (the master) says what it holds; the first touch by a player's own fighter, in the server's
// order, takes it on every client, and the picker's fighter gets the content. A taken box is gone for good.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class BoxWeapon : public engine::Behaviour {
  public:
    static constexpr int kMelee = 0, kGun = 1, kSkin = 2;
    static constexpr std::array<const char*, 7> nameSpriteGun{"pistol", "mp5",  "shootgun", "sniper",
                                                              "laze",   "phao", "ghita"};
    static constexpr std::array<const char*, 9> nameSpriteSkin{"iron",   "drevask", "olvadir", "daxua", "santa",
                                                               "hentai", "tavorin", "kelthar", "New"};

    int type = kMelee;
    int indexWeapon = 0;
    bool picked = false;
    engine::WeakRef<engine::Sprite> iconWeapon;

    // The index a content may have: melee weapons 0–6, guns 0–6, skins 0–8.
    static bool ValidContent(int type, int index);
    // Every icon a box can show (the sprite collection must hold them).
    static std::vector<std::string> AllIconNames();

    void Awake() override;
    void ChangeTypeBox(int _type, int _indexWeapon);
    // The agreed pickup, on every client; MINE when this client's fighter took it.
    void OnPickedUp(bool mine);
    std::string IconName() const;
};
