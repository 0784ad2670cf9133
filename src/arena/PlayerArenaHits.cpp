// Hits from the attacker's client to every copy of the victim, the death the victim's owner decides and
// tells, the kill credit on the killer's client, and the respawn at the base.
#include "arena/ArenaController.h"
#include "arena/ArenaHitTable.h"
#include "arena/PlayerArena.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/ClippedSprite.h"
#include "state/GunKind.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::net::NetArgs;
using engine::net::NetValue;
using engine::net::NetworkView;
using engine::net::RoomService;

namespace {
// The roll is compared with >=, so 95 leaves the fighter standing and 96 drops it.
constexpr int kKnockDownFrom = 96;
constexpr int64_t kHitWindowMs = 1000;
// Scan starts its ray this far above the fighter's position and divides the asked reach, so a
// distance of 1.2 casts a ray of 1.
constexpr float kRayRise = 0.2f, kRayShrink = 1.2f;
constexpr float kBaseY = 0.2f;

PlayerArena* FighterOfView(int viewId) {
    NetworkView* view = RoomService::Get().FindView(viewId);
    return view ? view->gameObject()->GetComponent<PlayerArena>() : nullptr;
}
} // namespace

// The damage spread and the knock-down roll are drawn once here and sent with the hit, so every
// copy of the victim works out the same loss and the same fall. An attacker object without a
// network view cannot be named to the others, so its hit is dropped.
void PlayerArena::get_HitPlayerPVP(int currentdamage, engine::GameObject* attacker) {
    const float r = engine::Random::Range(0.9f, 1.1f);
    const int n = engine::Random::Range(0, 100);
    int attackerId = 0;
    if (attacker) {
        const auto* attackerView = attacker->GetComponent<NetworkView>();
        if (!attackerView) return;
        attackerId = attackerView->viewID();
    }
    // A hit without an attacker is this client's own (a burn): it never travels.
    if (attackerId == 0) return getHit_Enemy(currentdamage, 0, r, n);
    if (NetworkView* view = gameObject()->GetComponent<NetworkView>())
        view->RPC("getHit_Enemy", engine::net::RpcTarget::All, {currentdamage, attackerId, r, n});
}

// Judges a hit by the attacker's view id against the player who sent it. The order of the tests
// matters: the null test comes first because the later ones read the attacker and its view.
bool PlayerArena::AcceptsHit(int attackerId, int damage, const engine::net::CallInfo& info) {
    const PlayerArena* attacker = FighterOfView(attackerId);
    const NetworkView* attackerView = attacker ? attacker->gameObject()->GetComponent<NetworkView>() : nullptr;
    const char* why = nullptr;
    if (!attacker || attacker == this)
        why = "names no other fighter";
    else if (attackerView->ControllerActor() != info.senderActor)
        why = "names a fighter of another player";
    else if (attacker->team == team)
        why = "names a team-mate";
    else if (damage > attacker->MaxHit())
        why = "is stronger than its fighter can hit";
    if (why) {
        engine::Log::Warn("arena fighter {}: a hit from player {} {}; dropped", ViewId(), info.senderActor, why);
        return false;
    }
    // One sliding window per attacker, in server time: a hit stamped 5000 stops counting once a
    // hit stamped 6000 arrives. A refused hit is not recorded, so it does not lengthen the wait.
    std::deque<int64_t>& times = hitTimes_[attackerId];
    while (!times.empty() && info.serverMs - times.front() >= kHitWindowMs)
        times.pop_front();
    if (static_cast<int>(times.size()) >= kHitsPerSecond) return false;
    times.push_back(info.serverMs);
    return true;
}

// HealthMaxPlayer is the health left and currentHealth the full amount, whatever the names
// suggest. The product is cut to a whole number: 10 at a spread of 0.95 takes 9. An idPhoton of 0
// means there is no attacker.
void PlayerArena::getHit_Enemy(int damage, int idPhoton, float randomDamage, int randomNga) {
    if (isMotal) return;
    const int d = static_cast<int>(static_cast<float>(damage) * randomDamage);
    // A shield swallows the whole hit that breaks it: with 5 left, a hit of 20 leaves health
    // untouched. The timed EndShield is cancelled first so that it cannot run again later. Without
    // a shield, a fighter already knocked down loses nothing.
    if (isShield) {
        healthShield -= static_cast<float>(d);
        if (healthShield <= 0.f) {
            healthShield = 0.f;
            CancelInvoke("EndShield");
            EndShield();
        }
    } else if (!isNga) {
        HealthMaxPlayer -= static_cast<float>(d);
        // The bar is shifted by the lost share of full health, 0 being a full bar: 50 out of 500
        // moves it by -0.1.
        if (currentHealth > 0.f) SetHealthClip(clipHealthX - static_cast<float>(d) / currentHealth);
        if (!isDeath && d != 0) lastBloodShown = d;
        if (!isSkill1 && !isSkill2 && !isSkill3 && !isChangeSDA && !isSock && !isFocus1 && !isNga &&
            randomNga >= kKnockDownFrom)
            NgaXuong();
    }
    // Only the owner's copy knows the health that counts (its shield, its respawn); the others fall when it
    // says so.
    if (HealthMaxPlayer <= 0.f && !isDeath && IsMine()) {
        // Die sets isDeath before the event goes out, so a later hit on the same empty health
        // cannot tell the death twice. The three texts are read back by position in OnEvent.
        Die(idPhoton);
        if (!RoomService::Get().RaiseEvent(
                kKillEvent, NetValue(NetArgs{std::to_string(team), _namePlayer, std::to_string(idPhoton)})))
            engine::Log::Warn("arena fighter {}: its death could not be told", ViewId());
    }
}

void PlayerArena::NgaXuong() {
    isNga = true;
    CancelInvoke("EndNga");
    Invoke("EndNga", kKnockDown, [this] { EndNga(); });
    SetAnim("fall", false);
    // Must come before crrTime is cleared, because Gun6 latches the charge from it while isFocus
    // is set.
    if (idGun == 6) Gun6();
    crrTime = 0.f;
}

void PlayerArena::EndNga() { isNga = false; }

void PlayerArena::OnEvent(int code, const NetValue& content, int senderActor) {
    if (code != kKillEvent) return;
    // The event speaks for its sender's own fighter only.
    const NetworkView* view = gameObject()->GetComponent<NetworkView>();
    if (!view || view->IsMine() || view->ownerActor() != senderActor) return;
    if (content.type() != engine::net::NetType::Array || content.AsArray().size() != 3) {
        engine::Log::Warn("arena fighter {}: a death of player {} without its three texts; ignored", ViewId(),
                          senderActor);
        return;
    }
    const NetArgs& texts = content.AsArray();
    for (const NetValue& t : texts)
        if (t.type() != engine::net::NetType::String) return;
    int attackerId = 0;
    // stoi throws on text that does not start with a number or does not fit an int, and it stops
    // quietly at trailing characters. Comparing the used length catches that case, so "12a" is
    // refused instead of read as 12.
    try {
        size_t used = 0;
        attackerId = std::stoi(texts[2].AsString(), &used);
        if (used != texts[2].AsString().size()) return;
    } catch (const std::exception&) {
        engine::Log::Warn("arena fighter {}: a death with an unreadable attacker; ignored", ViewId());
        return;
    }
    // Die itself does not test isDeath, so this keeps a repeated event from counting the death
    // twice.
    if (isDeath) return;
    Die(attackerId);
    // Each client that handles the event looks the killer up, but the credit is given just where
    // the killer is its own fighter. An id of 0, as a burn leaves it, credits nobody.
    PlayerArena* killer = attackerId != 0 ? FighterOfView(attackerId) : nullptr;
    if (killer && killer->IsMine() && killer->team != team) killer->CreditKill(_namePlayer, team);
}

// Each kill restarts the combo timer, so the count grows as long as the next kill comes within
// kComboOpen of the last one; EndCombo then sets it to zero. countKillArena belongs to the
// fighter, countKill to the whole client.
void PlayerArena::CreditKill(const std::string& victimName, int victimTeam) {
    if (ArenaController* arena = ArenaController::Find())
        arena->SetKillLayer(_namePlayer, team, victimName, victimTeam);
    if (SetKillLayer) SetKillLayer(_namePlayer, team, victimName, victimTeam);
    timeDead = static_cast<int>(kComboOpen);
    ++comboTimes;
    CancelInvoke("EndCombo");
    Invoke("EndCombo", kComboOpen, [this] { EndCombo(); });
    if (SetCombo) SetCombo(comboTimes);
    ++countKillArena;
    ++ArenaController::countKill;
}

void PlayerArena::EndCombo() { timeDead = comboTimes = 0; }

// Reached from getHit_Enemy on the owner and from OnEvent on the other copies; both test isDeath
// first, which keeps the side's and the fighter's death counts at one per death. Setting speed
// back to currentSpeed drops what a stun or slow had left.
void PlayerArena::Die(int attackerId) {
    if (attackerId != 0) OweKill(attackerId, _namePlayer, team);
    ++sideDeaths()[team != 0 ? 1 : 0];
    isDeath = true;
    ++countDeath;
    speed = currentSpeed;
    LenBangDemSo();
}

// Respawn runs in two timed stages under one invoke name: after kRespawnFall the fighter is moved
// to its base, and after kRespawnWait more Respawned wakes it. isDeath stays set through both,
// which keeps movement, attacks and skills refused.
void PlayerArena::LenBangDemSo() {
    SetAnim("fall", false);
    isJump = false;
    Run = -1;
    isSwap = isFocus1 = isSock = isNga = isAttack = isSkill1 = isSkill2 = isSkill3 = false;
    CancelInvoke("EndNga");
    if (hitCollider_ && RespawnTogglesCollider()) hitCollider_->SetEnabled(false);
    Invoke("Hoisinh", kRespawnFall, [this] {
        transform()->SetPosition(BasePosition(team));
        groundY_ = transform()->position().y;
        // Forgetting the streamed target makes FollowOwner hold still; otherwise it would pull the
        // copy back from the base towards the place of death.
        hasTarget_ = false;
        if (IsMine()) timeHoiSinh = kRespawnWait;
        Invoke("Hoisinh", kRespawnWait, [this] { Respawned(); });
    });
}

void PlayerArena::Respawned() {
    if (hitCollider_ && RespawnTogglesCollider()) hitCollider_->SetEnabled(true);
    isAttack = isDeath = false;
    SetAnim("idle", true);
    // Every copy gets its collider and idle pose back by itself, but the owner alone sends
    // RefreshData, so the room receives it once per respawn.
    if (!IsMine()) return;
    timeHoiSinh = 0.f;
    if (NetworkView* view = gameObject()->GetComponent<NetworkView>())
        view->RPC("RefreshData", engine::net::RpcTarget::All, {0, 0, -1, false, true, team, _namePlayer, 0.f});
}

void PlayerArena::HitEnemyBefore(float distanceCanAttack, int damage) {
    Scan({isright ? 1.f : -1.f, 0.f}, distanceCanAttack, damage);
}

void PlayerArena::HitEnemyAfter(float distanceCanAttack, int damage) {
    Scan({isright ? -1.f : 1.f, 0.f}, distanceCanAttack, damage);
}

// Only the owner's copy scans; if each copy did, one swing would be sent once per client. The ray
// returns everything along it, so a swing can hit several fighters. The fighter itself, team-mates
// and victims that are not listed are skipped.
void PlayerArena::Scan(engine::Vector2 direction, float distanceCanAttack, int damage) {
    if (!IsMine()) return;
    const engine::Vector3 p = transform()->position();
    const int mask = engine::LayerMask::GetMask(kHitLayer);
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll({p.x, p.y + kRayRise}, direction, distanceCanAttack / kRayShrink, mask)) {
        PlayerArena* victim = hit.collider ? hit.collider->gameObject()->GetComponent<PlayerArena>() : nullptr;
        if (!victim || victim == this || victim->team == team || !ArenaHitTarget::IsListed(victim)) continue;
        ++hitsSent;
        victim->get_HitPlayerPVP(damage, gameObject());
    }
}

// Team 0 lands at x -16 to -14, the other side at 22 to 24. The depth is drawn separately from the
// same range, but Update soon replaces it with one derived from x.
engine::Vector3 PlayerArena::BasePosition(int fighterTeam) {
    const float lo = fighterTeam != 0 ? 22.f : -16.f;
    const float x = engine::Random::Range(lo, lo + 2.f);
    const float z = engine::Random::Range(lo, lo + 2.f) * 0.01f;
    return {x, kBaseY, z};
}

// A charge latched at release wins over the running timer, which may have been reset by the time
// the shot's event comes. Taking it clears the latch, so the next shot reads its own charge.
float PlayerArena::TakeReleasedCharge() {
    const float charge = latched_ ? latchedCharge_ : crrTime;
    latched_ = false;
    return charge;
}

// An event with no row for this animation, form and weapon does nothing.
void PlayerArena::ActiveSkill(const std::string& event, const std::string& animation) {
    if (const WeaponHitRow* row = WeaponHitTable::Find(ArenaHitTable::Rows(), event, animation, isGun, idWp, idGun))
        WeaponHitTable::RunRow(*row, hitActions_);
}

// Ends a focus. The first call latches the charge and clears isFocus, so further calls, as from a
// held joystick, cannot overwrite it. A release at 1.3 is still 1.3 for TakeReleasedCharge after
// EndTime has zeroed crrTime. The guitar resets at once and ends its music instead.
void PlayerArena::Gun6() {
    if (isFocus && !latched_) {
        latched_ = true;
        latchedCharge_ = crrTime;
    }
    constexpr float kCharged = 0.4f;
    if (idGun == GunKind::kGuitar) {
        isFocus = isFocus1 = false;
        count = 0;
        crrTime = 0.f;
        if (shots) shots->EndMusic();
        return;
    }
    // The charged shot fires at the event of its "attack3".
    if (idGun == GunKind::kMegaBuster && isGun && crrTime >= kCharged) SetAnim("attack3", false);
    isFocus = isFocus1 = false;
    CancelInvoke("EndTime");
    Invoke("EndTime", 0.1f, [this] { EndTime(); });
}

// The power bar's clip runs from -1 when empty to 0 when full: 1 second of charge gives -0.5, and
// from 2 seconds on it stays at 0.
void PlayerArena::TinhTime(float dt) {
    crrTime += dt;
    if (idGun == GunKind::kMegaBuster && clipPowerGun6)
        clipPowerGun6->SetClipRect(std::min(0.f, crrTime * 0.5f - 1.f), 0.f, 1.f, 1.f);
}

void PlayerArena::EndTime() {
    crrTime = 0.f;
    if (clipPowerGun6) clipPowerGun6->SetClipRect(-1.f, 0.f, 1.f, 1.f);
}
