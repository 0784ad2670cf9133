#pragma once
// HealthMaxPlayer holds the CURRENT health, currentHealth the maximum; isNga (fallen), chuyen (chaining point),
// TinhTime (hold timer), tangthu (defence buff ends), DayPlayer (lunge): docs/GLOSSARY.md.
// The hero of the single-player play scenes. Its state is the set of flags below: a press sets a flag,
// the per-frame update turns the flags into velocity and skeleton animations, and the skeleton's
// events and completions drive the hits and end the action. Fields marked "scene" are filled in by
// the play scene; everything else the hero works out itself when it starts.
#include "combat/HeroTarget.h"
#include "combat/HitSource.h"
#include "hero/HeroHitActions.h"
#include "hero/SkeletonHooks.h"
#include "hero/ZodiacOwner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Signal.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "state/FighterLoadout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
class TextMesh;
class ClippedSprite;
class TrackEntry;
struct AnimationEvent;
struct Collision2D;
class Collider2D;
} // namespace engine

class CameraFollow;
class UIGamePlayController;
class ComBoController;

class PlayerController : public engine::Behaviour,
                         public HitSource,
                         public HeroTarget,
                         public ZodiacFields<PlayerController> {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Template = const engine::Prefab*;

    bool isright = true;
    bool isAttack = false;
    bool isSkill1 = false, isSkill2 = false, isSkill3 = false;
    bool isSkill33 = false;
    bool isNga = false;
    bool isComplete = true;
    bool chuyen = false;
    bool isDeath = false;
    bool isJump = false;
    bool isJumping = false;
    bool isGun = false;
    bool isMove = false;
    bool isSwap = false;
    bool isFocus = false;
    bool isMachine = false;
    bool isMoveAttack = false;
    bool isAtk4 = false;
    bool isGunning = false;
    bool isAttackinging = false;
    bool isDef = false;
    engine::WeakRef<engine::SkeletonAnimation> skeletonAnimationHead;
    engine::WeakRef<engine::Rigidbody2D> rigi;             // scene
    engine::WeakRef<engine::TextMesh> textMeshlevelPlayer; // scene
    engine::WeakRef<engine::TextMesh> textMeshBullet;      // scene
    engine::WeakRef<engine::TextMesh> textmeshHP;          // scene
    engine::WeakRef<engine::ClippedSprite> clipHealth;     // scene
    engine::WeakRef<engine::ClippedSprite> clipPowerGun6;  // scene
    engine::WeakRef<CameraFollow> CMR;                     // scene
    engine::WeakRef<UIGamePlayController> _UIGamePlay;     // scene
    engine::WeakRef<ComBoController> combo;                // scene
    // What the hero tells the play scene above its folder, which listens when it builds the hero: it has died (the
    // run is lost); the first tutorial stage's skill step is done (the joystick shows, the enemies start); the
    // zodiac gauge has changed (redraw it, arm or disarm the special button).
    engine::Signal<PlayerController&> Died;
    engine::Signal<PlayerController&> TutorialSkillDone;
    engine::Signal<PlayerController&> SpecialGaugeChanged;
    int Run = -1; // -1 none, 0 left, 1 right
    int numberAttack = 0;
    int idGun = 1;
    int idWp = 4;
    int countSkill = 0;
    int countBullet = 0;
    int damagePlayer = 0;
    int damageSkin = 0;
    int damagePlayerGun = 0;
    int damagePlayerWp = 0;
    int curDamagePlayerWp = 0;
    int percentDmg = 0;
    int dodge = 0;
    int maxEff = 0;
    int rdAtk = 0;
    int countSkillSword1 = 0;
    int hpEnemyDie = 0;
    int cdHP = 0;
    float maxBulletGun = 0.f;
    float HealthMaxPlayer = 0.f; // the CURRENT health
    float healthSkin = 0.f;
    float currentHealth = 0.f; // the MAXIMUM health
    float percentHp = 0.f;
    float distance = 0.f;
    float crrTime = 0.f;
    float atkSpeedWp = 0.f, atkSpeedGun = 0.f;
    float crrAtkSpeedWp = 0.f, crrAtkSpeedGun = 0.f;
    float percentatkSpeed = 0.f;
    float cdGun = 0.f;
    float speed = 4.f;
    float currentSpeed = 0.f;
    LoadoutStats loadoutStats; // what the loadout gave when the hero started; the fields above are set from it
    std::array<float, 11> timeCdgun{1.5f, 1.2f, 4.f, 7.f, 1.5f, 1.8f, 1.5f, 0.6f, 1.5f, 3.5f, 1.2f};
    std::array<Object, 3> allSkill;                          // scene
    Template bullet1 = nullptr, bullet2 = nullptr;           // scene
    Template bulletMusic1 = nullptr, bulletMusic2 = nullptr; // scene
    Template laze = nullptr;                                 // scene
    std::array<Object, 2> playerchild;                       // [0] melee skeleton, [1] gun skeleton
    Object lightright, lightleft, lightThumb;                // scene
    Object systemBullet;                                     // scene
    std::array<Object, 16> bulletGunAll;                     // scene
    Object special;
    Template tmC = nullptr, tmG = nullptr;                                        // scene
    Template bulletQLlv1 = nullptr, bulletQLlv2 = nullptr, bulletQLlv3 = nullptr; // scene
    Object effQL;
    Template effQuenlor = nullptr; // scene
    Object tu;
    Object effAtk, effDef;             // scene
    Object zodiaceff;                  // scene
    Template cartouche = nullptr;      // scene
    Object lsword;                     // scene
    Object SoulLsword;                 // scene
    Template bulletElectric = nullptr; // scene
    std::array<Object, 8> _sk2Whip;
    Object Shadow;         // scene
    Object btnAtk, btnGun; // scene
    bool isFocus1 = false;
    Template blood = nullptr, bloodForce = nullptr; // scene
    int count = 0;
    Object electric, music;
    // The charge the release of the mega buster let go with, which its release animation fires: a slowed skeleton may
    // reach the shot after "EndTime" has cleared crrTime.
    float crrTimeReleased = 0.f;
    Object _shield;
    float healthShield = 0.f;
    bool isShield = false;
    bool isChangeSDA = false;
    Object effFire;
    bool isFire = false;
    int countFire = 0, countF = 0;
    bool isSock = false;
    bool isPower = false;
    Object effSock;
    bool isSlow = false;
    Object effSlow;
    bool isZorbin = false;
    float timeS = 0.f;
    Object shieldBlock;
    Template bigShieldBlock = nullptr; // scene
    engine::Vector3 posShield{};

    // Ground line of the play scenes and the horizontal range the hero may stand in.
    static constexpr float kGroundY = -2.15f;
    static constexpr float kMinX = -12.f;
    static constexpr float kMaxX = 18.f;
    // Height the ground shadow's node is held at (the defense field's ground lies lower on its screen).
    static float ShadowY();

    // Start-up and stats.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The stats of the local player's loadout; a fighter of another player reads its owner's instead.
    virtual void SetDataPlayer();
    void SetskeletonData();
    void OnPlayer();
    void DisPlayer();
    void SettextHP();
    void SettextLevel();
    void cooldownHPtalent();
    void tutorial1();
    void SetCrrAttackSpeed();
    void TinhBullet();
    void Checkbangdan();
    void buffHP(float HP);

    // Controls.
    void Update() override;
    void MoveLeft();
    void MoveRight();
    // The joystick's two calls; an online fighter sends its own share of them.
    virtual void OnMoveJoy(engine::Vector2 _vec);
    virtual void OnStopPlayer();
    void OnclickJump();
    void OnclickAttack();
    void OnclickGun();
    void Gun6();
    void ChangeSDA();
    void OnclickSkill1();
    void OnclickSkill2();
    void OnclickSkill3();
    void CountDownSkill1Sword();
    engine::Routine ShowSkill1SwordAndShield();
    engine::Routine ShowSkill2Double();
    engine::Routine ShowSkill3Cloud();
    void ShowSkill3Xoay();
    void ShowSkill2Chuy();
    // The sword and shield's wall, half a unit ahead.
    void ShowShieldSpecial();
    // The scythe's zones, carried by the hero for 10 s.
    void ShowSkill2Scythe();
    // The blade's footstep: three ahead, kept within the stage.
    void BladeStep();
    // The blade's soul sword flies to the hero, hidden again 15 s later by HideSoulLsword.
    void ShowSoulLsword();
    engine::Routine HideSoulLsword();
    // The blade's long sword over the hero, hidden again 20 s later by HideLsword.
    void ShowLsword();
    engine::Routine HideLsword();
    // The whip's eight blades fan out ahead and down; a throw first clears any still out.
    void ThrowWhipBlades();
    // The blades back to one unit above the hero, last slot first; what is left goes after slot 0.
    void RecallWhipBlades();
    engine::Routine Skill2WhipReturn(engine::Vector3 posBack);
    // The whip's two swords at the hero, one working each way.
    void ShowSkill3Whip();

    // Gun shots; pos is an offset from the hero for a hero facing right, mirrored in x facing left. A sound of 0
    // plays the gun's own sound, 1 fires silently.
    void ShowBulletPistol(engine::Vector3 pos, int sound);
    void ShowBulletShotGun();
    void LoadBullet(engine::Vector3 pos, engine::Vector2 dir, float force);
    void ShowbulletLaze(engine::Vector3 pos);
    void ShowBulletQL(int type, int hs);
    void ShowBulletMusic();
    void ShowBulletMusic2();
    void ShowBulletElectric();
    void HitEnemyGun(float distanceCanAttack, int damage);
    void ShowBulletHammer();
    void DestroyBullet();
    engine::Routine CanAttackJump();
    void SetAnim(const std::string& nameAnim, bool loop);
    void FlipPlayer();
    void TinhTime();
    void EndTime();
    void CheckFinish();
    void AnimationComplete(const std::string& animationName);
    // A fighter that plays its events elsewhere (online) takes its own actions for the rows.
    virtual void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e);
    void EndNga();
    void GunlingFalse();
    void MovePlayer(float a);
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Damage intake and status effects. The attacker may be empty.
    void getHit_Enemy(int damage, engine::GameObject* attacker) override;
    void CheckEndDead();
    void ReturnDamage(int damage) override;
    void DayPlayer(float forceDay);
    void EndShield();
    void Fire() override;
    void Firerun();
    void End();
    void FireBurn() override;
    void FireBurnRun();
    void Sock() override;
    void EndSock();
    void Slow() override;
    void EndSlow();
    // What the enemies it hits tell it back, besides a reflected blow.
    void OpenCritWindow() override;
    void CountCombo() override;
    float SourceX() const override;
    void SetCrrAttackSpeedafterEff() override;
    void changeSpeed();
    void InstanceShieldBlockPlayer() override;
    void AfterEnemyDie() override;
    void AfterBlockPlayer();

    // Zodiac powers: the special button releases the chosen sign's power once the gauge is full.
    void OnclickSpecial();

    // Level-ups, pickups and potions.
    void LevelUp();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void tangthu();
    void tangdamage();
    void OnclickBuffHealth();
    void BuffHealth();

    static constexpr float kNgaTime = 1.5f;
    static constexpr int kBurnTicks = 6;
    static constexpr float kBurnPeriod = 0.5f;
    static constexpr int kFireBurnTicks = 10;
    static constexpr float kFireBurnPeriod = 1.f;
    static constexpr float kSockTime = 2.f;
    static constexpr float kSlowTime = 3.f;
    static constexpr float kBlockTime = 10.f;
    static constexpr float kDefTime = 10.f;
    static constexpr float kDmgTime = 8.f;

    engine::SkeletonAnimation* MeleeSkeleton() const;
    engine::SkeletonAnimation* GunSkeleton() const;

  protected:
    // What Start does once the ids of the weapon and gun are set.
    void StartFighter();
    // The fields the stats of a loadout give.
    void ApplyLoadout(const FighterLoadout& loadout);
    // A hit that rolled the knock-down: the hero falls at once; an online fighter asks its owner's word first.
    virtual void KnockDown();
    // Tagged pickups: coins, gems, medals and the two boosts.
    virtual void Pickup(engine::GameObject& item);

  private:
    HeroHitActions hits_{*this};
    void ClampToStage();
    bool Movement();
    void AttackStep();
    void GunAttackStep();
    void MeleeAttackStep();
    void JumpStep();
    void SkillStep();
    // What every accepted skill press does before its flag: the sound, the gun put away, the hero stopped.
    void TakeSkillPress();
    // An attack that refuses a skill press.
    bool Striking() const;
    // Starts the cooldown of skill button BUTTON (0 to 2).
    void UseSkill(int button);
    // The skill object at PATH, AHEAD along the facing and UP from the hero; MIRROR turns it to face left too.
    engine::GameObject* PlaceSkillObject(const char* path, float ahead, float up, bool mirror);
    // COUNT objects of PATH GAP apart from FIRST ahead, 0.05 s apart from 0.05 s on, each hitting HALVES times D/2.
    engine::Routine ShowSkillRow(const char* path, int count, float first, float gap, bool mirror, int halves);
    void Tail();
    void Play(const std::string& nameAnim);
    void Fallback();
    void ShowCharge();
    void EndCharge();
    void SetSpecialShown(bool shown);
    void FaceRun(bool right);
    bool Flipped() const;
    void SetHorizontalVelocity(float vx);
    void RestoreGravity();
    void Dive();
    void SetChargeBar(float x);
    // The part of a release that fires nothing: the hold effects stop and the charge runs down.
    void ReleaseHold();
    engine::Vector3 Muzzle(engine::Vector3 pos) const;
    // A shot made from TEMPLATE at AT and pushed by FORCE along the facing; none without a template.
    engine::GameObject* Shoot(Template shot, engine::Vector3 at, float force, float rotation = 0.f);
    void EjectCartouche();
    void SpendBullet();
    bool HasAnimation(const std::string& nameAnim);
    // Damage intake.
    void Die();
    void ShowAt(const char* path, engine::Vector3 offset);
    void SetHealthBar(float x);
    engine::GameObject* AttachEffect(const char* path, engine::Vector3 local);
    // The Sorcery talent's percentage, 0 while it is not learnt.
    float Sorcery() const;
    // The skeleton that is out runs at half its own speed while slowed.
    void SlowSkeletonOut();
    float SpeedOf(const engine::SkeletonAnimation* sk) const;
    void EndFireBurn();
    bool Busy() const;
    // The ammo counter's text, formatted again only when its numbers change.
    const std::string& BulletText();

    bool started_ = false;
    SkeletonHooks hooks_;
    std::set<std::string> missingLogged_;
    // The burning ground shows a flame of its own, so the burn's end never takes it away and the other way round.
    Object effFireBurn_;
    // The skeleton the slow was put on, put back to speed when the slow moves or ends.
    engine::WeakRef<engine::SkeletonAnimation> slowed_;
    std::string bulletText_;
    std::optional<std::pair<int, uint32_t>> bulletTextOf_; // countBullet and the bits of maxBulletGun
};
