#include "headless/HeroReport.h"

#include "hero/IconSkillController.h"
#include "hero/PlayerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/World.h"
#include "state/FighterLoadout.h"

namespace headless {
namespace {

nlohmann::json StatsReport(const LoadoutStats& s) {
    return {
        {"dodge", s.dodge},
        {"damageSkin", s.damageSkin},
        {"healthSkin", s.healthSkin},
        {"percentDmgSkin", s.percentDmgSkin},
        {"percentDmg", s.percentDmg},
        {"percentHp", s.percentHp},
        {"percentCrit", s.percentCrit},
        {"percentatkSpeed", s.percentatkSpeed},
        {"percentatkSpeedShop", s.percentatkSpeedShop},
        {"health", s.health},
        {"damagePlayer", s.damagePlayer},
        {"damageWp", s.damageWp},
        {"critWp", s.critWp},
        {"atkSpeedWp", s.atkSpeedWp},
        {"atkSpeedWpShop", s.atkSpeedWpShop},
        {"effChanceWp", s.effChanceWp},
        {"tableDamageGun", s.tableDamageGun},
        {"damageGun", s.damageGun},
        {"critGun", s.critGun},
        {"atkSpeedGun", s.atkSpeedGun},
        {"atkSpeedGunShop", s.atkSpeedGunShop},
        {"numberBulletGun", s.numberBulletGun},
        {"speedPercent", s.speedPercent},
        {"signPower", s.signPower},
        {"signTime", s.signTime},
    };
}

} // namespace

nlohmann::json HeroReport() {
    const PlayerController* p = engine::FindObjectOfType<PlayerController>();
    if (!p) return nullptr;
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& go : p->allSkill) {
        const IconSkillController* icon = go ? go->GetComponent<IconSkillController>() : nullptr;
        if (!icon) {
            buttons.push_back(nullptr);
            continue;
        }
        buttons.push_back({{"idSkill", icon->idSkill},
                           {"timeCD", icon->timeCD},
                           {"crrtimeCD", icon->crrtimeCD},
                           {"isRotate", icon->isRotate}});
    }
    return {
        {"HealthMaxPlayer", p->HealthMaxPlayer},
        {"currentHealth", p->currentHealth},
        {"damagePlayer", p->damagePlayer},
        {"damageSkin", p->damageSkin},
        {"healthSkin", p->healthSkin},
        {"percentatkSpeed", p->percentatkSpeed},
        {"damagePlayerWp", p->damagePlayerWp},
        {"curDamagePlayerWp", p->curDamagePlayerWp},
        {"damagePlayerGun", p->damagePlayerGun},
        {"speed", p->speed},
        {"currentSpeed", p->currentSpeed},
        {"maxBulletGun", p->maxBulletGun},
        {"countBullet", p->countBullet},
        {"cdGun", p->cdGun},
        {"dodge", p->dodge},
        {"maxEff", p->maxEff},
        {"percentDmg", p->percentDmg},
        {"percentHp", p->percentHp},
        {"hpEnemyDie", p->hpEnemyDie},
        {"cdHP", p->cdHP},
        {"atkSpeedWp", p->atkSpeedWp},
        {"atkSpeedGun", p->atkSpeedGun},
        {"timeS", p->timeS},
        {"idWp", p->idWp},
        {"idGun", p->idGun},
        {"isGun", p->isGun},
        {"isDeath", p->isDeath},
        {"crrTime", p->crrTime},
        {"isFocus", p->isFocus},
        {"allSkill", buttons},
        {"countSkillSword1", p->countSkillSword1},
        {"isPower", p->isPower},
        {"isShield", p->isShield},
        {"healthShield", p->healthShield},
        {"loadout", StatsReport(p->loadoutStats)},
        {"x", p->transform()->position().x},
        {"y", p->transform()->position().y},
        {"state",
         {{"isAttack", p->isAttack},
          {"isJump", p->isJump},
          {"isJumping", p->isJumping},
          {"isComplete", p->isComplete},
          {"isMove", p->isMove},
          {"isSwap", p->isSwap},
          {"isMachine", p->isMachine},
          {"isright", p->isright},
          {"isNga", p->isNga},
          {"animation", p->skeletonAnimationHead ? p->skeletonAnimationHead->AnimationName() : ""}}},
    };
}

} // namespace headless
