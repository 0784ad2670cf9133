// The fighter's stats: the arena tables at level 0 plus fixed bases; loadout changes and the refresh.
#include "arena/PlayerArena.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "state/Data.h"

namespace {
// The arena fighter starts from these two figures, and the skin's and weapon's table values are
// added on top.
constexpr int kBaseDamage = 100;
constexpr float kBaseHealth = 2500.f;
constexpr int kSniper = 3;
} // namespace

// The skin goes first because it also refills health; the weapon step then derives damage and
// speed from the same skin's values. A copy that is not the owner's returns at once and keeps the
// stats it had.
void PlayerArena::SetDataPlayer() {
    if (!IsMine()) return;
    SetDataSkin();
    SetDataWeapon();
}

// A negative skin id means no skin and leaves the earlier values in place. SetDataWeapon passes
// false, so a weapon change rereads damage and bonus without touching healthSkin.
void PlayerArena::SkinValues(bool withHealth) {
    if (skinIDLocal >= 0) {
        damageSkin = Data::damageSkinArena.At(skinIDLocal, 0);
        if (withHealth) healthSkin = Data::hpSkinArena.At(skinIDLocal, 0);
        SkinBonus(skinIDLocal, static_cast<float>(Data::specialSkin.At(skinIDLocal, 0)));
    }
}

void PlayerArena::SkinBonus(int skin, float v) {
    // A field an earlier skin set keeps its value when a later skin sets another one.
    switch (skin) {
    case 0:
        percentatkSpeed = v;
        break;
    case 2:
    case 3:
    case 7:
        percentHp = v;
        break;
    case 5:
    case 6:
    case 8:
        percentDmg = static_cast<int>(v);
        break;
    default:
        break;
    }
}

void PlayerArena::SetDataWeapon() {
    SkinValues(false);
    damagePlayer = damageSkin + kBaseDamage;
    const int x = damagePlayer + Data::damageGunArena.At(idGun, 0);
    // Multiplying before dividing keeps the integer percentage from falling to 0. With
    // damagePlayer 150, a gun value of 50 and percentDmg 10, x is 200 and the result 220; the
    // sniper then triples that to 660.
    damagePlayerGun = x + percentDmg * x / 100;
    if (idGun == kSniper) damagePlayerGun *= 3;
    maxBulletGun = static_cast<float>(Data::numberBulletGun.At(idGun, 0));
    const int y = damagePlayer + Data::damageWpArena.At(idWp, 0);
    damagePlayerWp = y + percentDmg * y / 100;
    maxEff = Data::EffChanceWp.At(idWp, 0);
    currentSpeed = speed;
    // The bonus is added in percentage points before the division: a table value of 100 with a
    // bonus of 20 gives 1.2.
    atkSpeedGun = (Data::atkSpeedGun.At(idGun, 0) + percentatkSpeed) / 100.f;
    atkSpeedWp = (Data::atkSpeedWp.At(idWp, 0) + percentatkSpeed) / 100.f;
    crrAtkSpeedGun = atkSpeedGun;
    crrAtkSpeedWp = atkSpeedWp;
}

void PlayerArena::SetDataSkin() {
    // The damage figures take the skin's values at the next weapon change or refresh.
    SkinValues(true);
    const float h = healthSkin + kBaseHealth;
    // The bonus is cut to a whole number: healthSkin 500 gives h 3000, and percentHp 10 makes it
    // 3300. Current health is set to the new maximum, so changing skin also heals fully.
    HealthMaxPlayer = currentHealth = h + static_cast<float>(static_cast<int>(h * percentHp / 100.f));
    SetHealthClip(0.f);
}

void PlayerArena::ChangeWeapon(int type, int index) { FixWeapon(type, index); }

void PlayerArena::FixWeapon(int type, int index) {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("FixWeapon", engine::net::RpcTarget::All, {type, index}, true);
}

void PlayerArena::ApplyFixWeapon(int type, int index) {
    loadoutTold_ = true;
    switch (type) {
    case 0:
        idWp = index;
        SetDataWeapon();
        break;
    case 1:
        SetGunButton(true);
        // Taking a gun shows its button and ends isFirst, the state in which RefreshLoadout turns
        // the button off.
        isFirst = false;
        idGun = index;
        cdGun = timeCdgunAll[index];
        SetDataWeapon();
        // This must follow SetDataWeapon, which sets maxBulletGun for the new idGun; before it,
        // the count would come from the previous gun.
        countBullet = static_cast<int>(maxBulletGun);
        break;
    case 2:
        skinIDLocal = index;
        SetDataSkin();
        break;
    default:
        break;
    }
    SetskeletonDataArena();
    CheckFinish();
}

void PlayerArena::RefreshData(int wp, int gun, int skin, bool gunForm, bool first, int refreshTeam,
                              const std::string& name, float clipRect) {
    SetTeamCurrent(refreshTeam);
    SetName(name, refreshTeam);
    RefreshLoadout(wp, gun, skin, gunForm, first, clipRect);
}

void PlayerArena::RefreshLoadout(int wp, int gun, int skin, bool gunForm, bool first, float clipRect) {
    ++countRefresh;
    loadoutTold_ = true;
    isJump = false;
    Run = -1;
    isSwap = isFocus1 = isSock = isNga = false;
    idGun = gun;
    idWp = wp;
    skinIDLocal = skin;
    isAttack = isSkill1 = isSkill2 = isSkill3 = false;
    isFirst = first;
    isGun = gunForm;
    cdGun = timeCdgunAll[idGun];
    if (isFirst) SetGunButton(false);
    SetDataPlayer();
    countBullet = static_cast<int>(maxBulletGun);
    // This comes after SetDataPlayer because SetDataSkin sets the clip to 0 on the owner's copy,
    // which would wipe out the value passed in.
    SetHealthClip(clipRect);
    SetskeletonDataArena();
}
