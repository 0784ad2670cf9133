#pragma once
// HealthMaxPlayer is the CURRENT health and currentHealth the MAXIMUM (the stream keeps the names) and isNga
// ("ngã") knocked down, as docs/GLOSSARY.md has them for the hero; LenBangDemSo is the fall and respawn,
// Hoisinh ("hồi sinh") the respawn routine.
// The networked arena fighter, one per player: the owner's copy takes input, computes its stats, streams its
// state and position and raises the kill event at its death; every copy plays the calls that arrive, applies
// hits checked against their attacker, falls and respawns. Shots go through `shots`, so that the next step
// (and tests) can put their own maker behind it.
#include "arena/ArenaFighter.h"
#include "arena/ArenaShots.h"
#include "arena/PlayerArenaHitActions.h"
#include "combat/ArenaHitTarget.h"
#include "hero/SkeletonHooks.h"
#include "hero/ZodiacOwner.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/net/RoomCallbacks.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SkeletonAnimation;
class Rigidbody2D;
class Collider2D;
class Sprite;
class ClippedSprite;
namespace net {
struct CallInfo;
}
} // namespace engine

class FlagController;

class PlayerArena : public ArenaFighter,
                    public ArenaHitTarget,
                    public ZodiacFields<PlayerArena>,
                    public engine::net::RoomCallbacks {
  public:
    static constexpr const char* kTemplate = "Arena/Player";
    static constexpr const char* kHitLayer = "Player";
    // The emotes 1 to 16, by their number in this sprite collection.
    static constexpr const char* kEmoteSprites = "Emotes";
    static constexpr int kEmoteCount = 16;
    static constexpr int kMelees = 7, kGuns = 7, kSkins = 9;
    static constexpr int kMaxHit = 2110;        // MEGA BUSTER at full charge, skin 8
    static constexpr float kMaxHealth = 5665.f; // skin 7, then skin 8
    static constexpr int kHitsPerSecond = 40;   // per attacker and victim
    static constexpr int kKillEvent = 0;
    static constexpr float kSnapBeyond = 1.5f;
    static constexpr float kRespawnFall = 2.f, kRespawnWait = 10.f;
    static constexpr float kComboOpen = 4.f;
    static constexpr float kKnockDown = 1.5f;
    static constexpr float kJumpSpeed = 7.f, kGravity = 19.62f;
    static constexpr float kRedMinX = -12.f, kRedMaxX = 24.f, kBlueMinX = -16.f, kBlueMaxX = 20.f;
    static constexpr float timeCdgunAll[kGuns] = {1.5f, 1.2f, 4.f, 7.f, 1.5f, 1.8f, 1.5f};

    // Facing, requests and states.
    bool isright = true, isAttacking = false, isAttack = false;
    bool isSkill1 = false, isSkill2 = false, isSkill3 = false;
    bool isNga = false, isComplete = true, chuyen = false, isJump = false, isJumping = false, isGun = false;
    bool isMove = false, isSwap = false, isFocus = false, isJumpAtk = false, isFocus1 = false, isSock = false;
    bool isChangeSDA = false, isPower = false, isFirst = true;
    int Run = -1, numberAttack = 0, count = 0;
    // Loadout and stats.
    int idGun = 1, idWp = 4, countSkill = 0, countBullet = 0, skinIDLocal = -1, countWeapon = 0;
    int damagePlayer = 0, damageSkin = 0, damagePlayerGun = 0, damagePlayerWp = 0, percentDmg = 0, maxEff = 0;
    float maxBulletGun = 0.f, HealthMaxPlayer = 0.f, healthSkin = 0.f, currentHealth = 0.f, percentHp = 0.f;
    float distance = 0.f, crrTime = 0.f, percentatkSpeed = 0.f, cdGun = timeCdgunAll[0];
    float atkSpeedWp = 1.f, atkSpeedGun = 1.f, speed = 4.f, currentSpeed = 4.f;
    // The health bar's clip x: 0 full, -1 empty.
    float clipHealthX = 0.f;
    // The zodiac shield, on the owner's copy only.
    bool isShield = false;
    float healthShield = 0.f;
    // Respawn countdown (owner), kill combo (killer's client).
    float timeHoiSinh = 0.f;
    int timeDead = 0, comboTimes = 0, countKillArena = 0;
    // Deaths of this fighter seen by this copy.
    int countDeath = 0;
    // Refreshes this copy has applied.
    int countRefresh = 0;
    // Hits this fighter's scans sent (owner).
    int hitsSent = 0;
    // The last floating damage number shown by this copy, 0 when none was.
    int lastBloodShown = 0;
    std::string _country = "us";
    // The flag over the fighter and the emote sprite (of kEmoteSprites), both set by its template.
    engine::WeakRef<FlagController> _flag;
    engine::WeakRef<engine::Sprite> emote;
    int _emoShown = 0;

    ArenaShots* shots = nullptr;

    // The two forms (0 melee from "Wp/<idWp>", 1 gun from "Gun/<idGun>"), one shown, and the shown one's
    // skeleton, which carries the completion and event handlers.
    std::array<engine::WeakRef<engine::GameObject>, 2> playerchild;
    engine::WeakRef<engine::SkeletonAnimation> skeletonAnimationHead;
    // The scene's attack and gun buttons, which the local fighter takes at its start.
    engine::WeakRef<engine::GameObject> btnAtk, btnGun;
    // The gun button lit and touchable, or greyed out (no gun picked up since the start or the respawn).
    void SetGunButton(bool on);
    bool GunButtonOn() const;
    // The ammunition display of the local fighter and its 16 icons, when the scene gives them.
    engine::WeakRef<engine::GameObject> systemBullet;
    std::array<engine::WeakRef<engine::GameObject>, 16> bulletGunAll;
    // The charge gun's bar: empty at rest, full after a 2 s hold.
    engine::WeakRef<engine::ClippedSprite> clipPowerGun6;
    // Icons the gauge lit at its last redraw.
    int litBullets = 0;

    // Hooks the arena's HUD fills: the kill-feed row (killer name and side, victim name and side), sent on the
    // killer's client once per accepted death credited to it; the emote to show; the combo notice.
    static thread_local std::function<void(const std::string&, int, const std::string&, int)> SetKillLayer;
    static thread_local std::function<void(int)> SetCombo;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Identity.
    void SetTeam(int fighterTeam) override;
    void SetTeamCurrent(int teamnew);
    void SetName(const std::string& name, int nameTeam);
    void ShowEmo(int indexEmo) override;
    void ShowNetEmo(int indexEmo);
    // The country receiver of every copy: the flag, then the code.
    void SetCountry(const std::string& country);
    // Loadout.
    void ChangeWeapon(int type, int index) override;
    void FixWeapon(int type, int index) override;
    void ApplyFixWeapon(int type, int index);
    void SetDataPlayer();
    void SetDataWeapon();
    void SetDataSkin();
    void RefreshData(int wp, int gun, int skin, bool gunForm, bool first, int refreshTeam, const std::string& name,
                     float clipRect);
    // The refresh without the side and name: for an owner whose fighter has no name to tell.
    void RefreshLoadout(int wp, int gun, int skin, bool gunForm, bool first, float clipRect);

    // Input (owner).
    void OnMoveJoy(float x, float y);
    void OnMoveJoy(engine::Vector2 dir) override { OnMoveJoy(dir.x, dir.y); }
    void OnStopPlayer() override;
    void OnclickAttack() override;
    void OnclickGun() override;
    void OnclickJump();
    // Requests, on every copy.
    void ReleaseAttack();
    void FireBullet();
    // Skill 1, 2 or 3; gunForm is the sender's form (a stunned fighter can still start skill 3).
    void OnclickSkill(int skill, bool gunForm);
    // The local player's skill button 1, 2 or 3: the request with this copy's form, to every copy.
    void SendSkill(int skill);
    // The running action has finished: requests and the combo step are cleared.
    void CheckFinish();
    // A "chuyen" of the shown form: the combo may go on to its next step.
    void ContinueCombo();

    // Forms and animations.
    void SetskeletonData();
    void SetskeletonDataArena();
    void OnPlayer();
    void DisPlayer();
    void ChangeSDA();
    void SetAnim(const std::string& nameAnim, bool loop);
    void FlipPlayer();
    void AnimationComplete(const std::string& animationName);
    // The ammunition gauge: redrawn now, and every `cdGun` seconds from the first call.
    void TinhBullet();
    void Checkbangdan();

    // Hits, death and respawn.
    int FighterTeam() const override { return team; }
    bool FighterDead() const override { return isDeath; }
    void get_HitPlayerPVP(int currentdamage, engine::GameObject* attacker) override;
    void getHit_Enemy(int damage, int idPhoton, float randomDamage, int randomNga);
    void NgaXuong();
    void EndNga();
    void EndShield();
    void OnEvent(int code, const engine::net::NetValue& content, int senderActor) override;
    void OnPlayerEnteredRoom(const engine::net::Player& player) override;

    // Range scans from (x, y + 0.2) along the facing (HitEnemyBefore, HitEnemyGun) or against it
    // (HitEnemyAfter), length r ÷ 1.2 on the hit layer.
    void HitEnemyBefore(float distanceCanAttack, int damage);
    void HitEnemyAfter(float distanceCanAttack, int damage);

    // The gun's charge latched by the release.
    float TakeReleasedCharge();
    // The shown form's animation event: the row of the arena table for it, if any.
    virtual void ActiveSkill(const std::string& event, const std::string& animation);
    void DayPlayer(float forceDay);
    // The air attack's dive: the window closes and the fighter falls again.
    void Dive();
    // The held trigger lets go: the beam ends, the charge is latched for the release and cleared 0.1 s later.
    void Gun6();
    // The held trigger's seconds, and their end 0.1 s after a release.
    void TinhTime(float dt);
    void EndTime();

    // Zodiac powers (the owner's copy, from the special button), pickup timers and statuses.
    float timeS = 0.f;
    float crrAtkSpeedWp = 1.f, crrAtkSpeedGun = 1.f;
    engine::WeakRef<engine::GameObject> zodiaceff, _shield, effDef, effAtk, effFire, effSock, effSlow;
    std::vector<engine::WeakRef<engine::GameObject>> allSkill;
    bool isDef = false, isFire = false, isSlow = false;
    int countFire = 0;
    // On the owner's copy: skills started and specials released.
    int skillsUsed = 0, zodiacUses = 0;
    void OnclickSpecial();
    // timeS for the chosen sign, when the fighter starts.
    void SetZodiacTime();
    // The "Def" and "Dmg" pickups' contacts arm these; a second pickup re-arms them.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void PickDef();
    void PickDmg();
    void tangdamage();
    void tangthu();
    void Fire();
    void Firerun();
    void End();
    void Sock();
    void EndSock();
    void Slow();
    void EndSlow();
    void SetCrrAttackSpeedafterEff() override;
    void LevelUp();
    void OnclickBuffHealth();
    void BuffHealth();
    void buffHP(float HP);
    void DmgAfterCrit();
    void EndCrit();

    int ViewId() const;
    // Where a fighter of the side stands after a respawn; each client draws its own.
    static engine::Vector3 BasePosition(int fighterTeam);

  protected:
    // What a variant of the fighter changes: the loadout it takes, its strongest hit and health, whether the
    // match lists it (and shots, scans and zones reach it), whether its respawn takes its collider away, and
    // which field a skin's bonus goes to.
    static constexpr int kMaxHeavyHit = 5880; // the heavy mace's 4D with skin 14
    virtual int MeleeCount() const { return kMelees; }
    virtual int SkinCount() const { return kSkins; }
    virtual int MaxHit() const { return kMaxHit; }
    virtual float MaxHealth() const { return kMaxHealth; }
    virtual bool InMatchList() const { return true; }
    virtual bool RespawnTogglesCollider() const { return true; }
    virtual void SkinBonus(int skin, float v);
    PlayerArenaHitActions& hitActions() { return hitActions_; }

  private:
    void SkinValues(bool withHealth);
    void TakeButtons();
    void RegisterCalls();
    void ObserveStream();
    bool AcceptsStream(const engine::net::NetArgs& in) const;
    bool AcceptsHit(int attackerId, int damage, const engine::net::CallInfo& info);
    void Die(int attackerId);
    void LenBangDemSo();
    void Respawned();
    void CreditKill(const std::string& victimName, int victimTeam);
    void EndCombo();
    void Scan(engine::Vector2 direction, float distanceCanAttack, int damage);
    void Move(float dt);
    void FollowOwner(float dt);
    void SetHealthClip(float x) { clipHealthX = x; }

    PlayerArenaHitActions hitActions_{*this};
    float lungeSpeed_ = 0.f;
    // The flags' animations of this frame: direction, attack step, jump, skills.
    void StateBlock();
    void AttackStep();
    engine::GameObject* MakeForm(const std::string& path);
    void ShowForm();
    SkeletonHooks hooks_;
    // The combo step the owner's last attack or gun request was sent at, -1 when none is pending.
    int requestedStep_ = -1;
    // The owner's action values reach a copy after the calls that started the action, but not in step with
    // the copy's own skeleton, which times the action again a little later. Every copy counts the action
    // requests it has been sent; the owner streams its count. An update is taken for the action only when it
    // tells of the request this copy plays last and does not lag behind where the copy has got to in it.
    int requestsPlayed_ = 0;
    // What the owner had sent before this copy heard from it (a newcomer), learnt from its first update.
    int requestOffset_ = 0;
    bool requestBaseKnown_ = false;
    // The request that started the action under way (-1 when none), and the one that started the last action
    // this copy ended.
    int actionFrom_ = -1, finishedFrom_ = -1;
    // An accepted request starts an action unless one is under way.
    void StartAction(bool wasActing) {
        if (!wasActing) actionFrom_ = RequestsSeen();
    }
    // A copy the owner's update has already taken out of an action may still show its last step, which a new
    // request must not be taken for: that step ends here.
    void EndLeftoverStep();
    bool Acting() const { return isAttack || isSkill1 || isSkill2 || isSkill3 || isSwap; }
    // The animation whose "chuyen" an update has already counted, so that its own event does not count again.
    std::string chuyenCounted_;
    // The running animation whose "chuyen" this copy has counted, by its own event or an update.
    std::string chuyenSeen_;
    // The animation of the form's event being handled.
    std::string eventAnimation_;
    // A copy plays an owner's request: counted, and a leftover step ended unless an action is under way.
    // True when one was.
    bool BeginRequest() {
        ++requestsPlayed_;
        const bool acting = Acting();
        if (!acting) EndLeftoverStep();
        return acting;
    }
    int RequestsSeen() const { return requestsPlayed_ + requestOffset_; }
    void ReadAction(const engine::net::NetArgs& in, int ownerRequests, int ownerFrom);
    // The air attack holds the fighter in the air until its dive.
    bool hovering_ = false;
    void Lift();
    engine::Rigidbody2D* body_ = nullptr;
    engine::Collider2D* hitCollider_ = nullptr;
    bool teamSet_ = false;
    bool loadoutTold_ = false;
    bool latched_ = false;
    float latchedCharge_ = 0.f;
    float verticalSpeed_ = 0.f, groundY_ = 0.f;
    bool airborne_ = false;
    // The owner's last streamed position and velocity, for a remote copy.
    bool hasTarget_ = false;
    engine::Vector2 target_{}, targetVelocity_{};
    // Accepted hit times (server ms) by attacker view id.
    std::map<int, std::deque<int64_t>> hitTimes_;
};
