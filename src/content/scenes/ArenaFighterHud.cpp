/*
 * Follows the local arena fighter from update to update and turns its state into button, text and
 * cooldown changes. A fighter not seen before is linked first, which resets the remembered weapon
 * and skill flags. The later steps compare the fighter with that memory, then refresh the respawn
 * and bullet texts.
 */
#include "content/scenes/ArenaFighterHud.h"

#include "arena/PlayerArena.h"
#include "content/templates/ArenaHealthBar.h"
#include "hero/CameraFollow.h"
#include "hero/IconSkillController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"

#include <cstdio>
#include <string>

namespace content {

void ArenaFighterHud::Update() {
    auto* fighter = dynamic_cast<PlayerArena*>(ArenaFighter::Local());
    if (!fighter) return;
    if (fighter_.get() != fighter) Link(*fighter);
    // The second test catches the respawn: dead on the last pass, alive now. It needs the old
    // dead_, so that is stored afterwards.
    if (fighter->idWp != weapon_ || (dead_ && !fighter->isDeath)) ShowWeapon(fighter->idWp);
    dead_ = fighter->isDeath;
    const std::array<bool, 3> now{fighter->isSkill1, fighter->isSkill2, fighter->isSkill3};
    // A cooldown starts when a flag goes from false to true, so a skill lasting many passes starts
    // it once.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (now[i] && !inUse_[i] && buttons[i]) buttons[i]->UseSkill();
    inUse_ = now;
    ShowRespawn(*fighter);
    ShowBullets(*fighter);
}

void ArenaFighterHud::ShowBullets(const PlayerArena& fighter) {
    if (!bullets) return;
    // The magazine in its shortest decimal form: "30", not "30.000000".
    char size[32];
    std::snprintf(size, sizeof size, "%g", static_cast<double>(fighter.maxBulletGun));
    bullets->SetText(std::to_string(fighter.countBullet) + " / " + size);
}

void ArenaFighterHud::ShowRespawn(const PlayerArena& fighter) {
    if (!respawn) return;
    const bool waiting = fighter.isDeath && fighter.timeHoiSinh > 0.f;
    respawn->gameObject()->SetActive(waiting);
    // The cast drops the fraction: 2.7 seconds reads 2, and the last second reads 0.
    if (waiting) respawn->SetText(std::to_string(static_cast<int>(fighter.timeHoiSinh)));
}

void ArenaFighterHud::Link(PlayerArena& fighter) {
    fighter_ = &fighter;
    for (CameraFollow* camera : engine::World::Current().FindObjectsOfType<CameraFollow>())
        camera->Player = fighter.gameObject();
    fighter.allSkill.clear();
    // A missing button still gets an entry, so allSkill keeps the buttons' indices.
    for (const auto& button : buttons)
        fighter.allSkill.emplace_back(button ? button->gameObject() : nullptr);
    // No weapon numbered from 0 up equals -1, so Update shows the weapon right after linking.
    weapon_ = -1;
    inUse_ = {};
    if (health) health->fighter = &fighter;
    fighter.systemBullet = ammo;
    fighter.bulletGunAll = pips;
    fighter.clipPowerGun6 = charge;
}

void ArenaFighterHud::ShowWeapon(int weapon) {
    weapon_ = weapon;
    for (const auto& button : buttons)
        if (button) button->ChangeButtonSkill(weapon);
    // The fists have two skills.
    if (buttons[2]) buttons[2]->gameObject()->SetActive(weapon > 0);
}

} // namespace content
