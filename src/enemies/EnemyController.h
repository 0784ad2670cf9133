#pragma once
// Showblood is the whole damage step of one accepted hit, Sock (shock) a 2 s stun; see docs/GLOSSARY.md.
// An enemy of the single-player stages, and the base of the boss classes. Its template gives the kind,
// the movement style and the ranges; the start-up takes the kind's health, damage and coin value for
// the stage, rolls an outfit and a colour, and from then on every frame the enemy finds its target,
// chases, keeps its distance or jumps in, and opens its attack gate. The skeleton's completions end
// each action; its events drive the lunges and the combo of the last boss.
#include "combat/MeleeTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Signal.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/TweenHandle.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Rigidbody2D;
class SkeletonAnimation;
class ClippedSprite;
class TrackEntry;
struct AnimationEvent;
struct Collision2D;
} // namespace engine

class HeroTarget;
class HitSource;

class EnemyController : public engine::Behaviour, public MeleeTarget {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Template = const engine::Prefab*;

    static constexpr int kStages = 177;
    // Stage factor rows read outside the campaign.
    static constexpr int kEndlessFactorRow = 165;
    static constexpr int kDefenseFactorRow = 38;
    static constexpr int kEndlessStage = 176;
    // The hero is looked for within this distance.
    static constexpr float kSightRange = 40.f;

    Object player;
    Object _UIGamePlay;
    Object _target;
    Template bullet = nullptr;  // scene
    Template bullet2 = nullptr; // scene
    Object lazeBoss;
    Template bloodforce = nullptr; // scene
    Object barHP;                  // scene
    float distance = 0.f;
    float speed = 0.f; // scene
    float crrSpeed = 0.f;
    float distanceAttack = 0.f;     // scene
    float distanceAttackNone = 0.f; // scene
    float HealthMaxEnemy = 0.f;     // the CURRENT health
    float currentHealthMax = 0.f;   // the MAXIMUM health
    float currentTime = 0.f;
    float critWp = 0.f;
    float critGun = 0.f;
    float percentCrit = 0.f; // scene
    int AItype = 0;          // scene: 0 stand and strike, 1 keep distance and shoot, 2 jump in
    int typeOfEnemy = 0;     // scene
    int damageEnemy = 0;
    int countFall = 0;
    int typeMove = 0; // retreat of AItype 1: 1 towards +x
    int randomAtk = 0;
    int crrStage = 0;
    int coinDrop = 0;
    int countBullet = 0;
    int countAtk = 0;
    int idColor = 0;
    int idWear = 0;
    int idMap = 0;
    int HP = 0;
    bool isattack = false;
    bool ishurt = false;
    bool isdeath = false;
    bool isSkill = false;
    bool isAttacking = false;
    bool isAtking = false;
    bool isFall = false;
    bool isFly = false;
    bool isShield = false;
    bool isComplete = true;
    bool isRun = false;
    bool isRight = false;
    bool isMove = false;
    bool isDown = false;
    bool isJump = false;
    bool isInstance = false;
    bool isHS = false;
    bool havecrit = false;
    engine::WeakRef<engine::SkeletonAnimation> skeletonAnimationHead; // scene
    engine::WeakRef<engine::Rigidbody2D> rigi;                        // scene
    Object pointAttack;                                               // scene
    std::vector<Object> pointAtkBoss5;                                // scene
    Object pointEnd;                                                  // scene
    engine::WeakRef<engine::ClippedSprite> ClipHealthEnemy;           // scene
    engine::Vector3 posPlayer{};
    engine::Signal<EnemyController&> EnemyKilled;
    engine::TweenHandle _flyTween;
    engine::Vector3 vecAngleFow{};
    bool isKillyourself = false;
    float crrhpB = 0.f;
    float crrdmgB = 0.f;
    int cWave = 0;
    Object _tower;
    int countAttack = 0;
    float speedA = 0.f; // scene
    Object target;      // the witch's ally to heal
    float angle = 0.f;
    bool isRay = false;
    bool next = false;
    Object firee;
    std::array<engine::Vector3, 2> posAttack{};
    int countbulletBoss7 = 0;
    Object hm;
    Template blood = nullptr, bloodCrit = nullptr; // scene
    int countHit = 0;
    bool isGun = false;
    Template coin = nullptr, gem = nullptr; // scene
    Object eff;                             // the effect of the running status
    bool isFire = false;
    int countFire = 0, dmgFire = 0;

    // Skin colours by idColor.
    static const std::array<engine::Color, 4> colorE;
    // Base health and damage by kind; health and damage factors by stage index.
    static const std::array<float, 48> healthAllEnemy;
    static const std::array<float, 177> hesoH;
    static const std::array<float, 47> damageAllEnemy;
    static const std::array<float, 177> hesoD;

    // The engine's first-frame hook: runs the start-up unless a spawner already did.
    void Start() final;
    // Runs the start-up now if it has not run yet. A spawner calls it before it lists the enemy, so
    // nothing can reach an enemy without health, stats or target.
    void EnsureStarted();
    bool started() const { return started_; }

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Stats.
    void SetDataEnemy();
    void SetDataEndless(float hpB, float dmgB, int numbercoin);
    void SetDataDefense(float hpB, float dmgB, int countwave);
    void SetColor();
    void InstanceEffShow();

    // Targeting and movement.
    void FindPlayer();
    void ChangeTarget();
    void FlipEnemy();
    void MoveEnemy(float forceMove);
    void FindEnemyBuff();
    void TinhAngle();
    void Boss1Move();
    void EndBoss1Move();
    void Killyourself();
    void EndRun();
    void BossKorvath();

    // Animation.
    void SetAnim(const std::string& nameAnim, bool loop);
    virtual void AnimationComplete(engine::TrackEntry& entry);
    virtual void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e);
    // What an event named EVENT of the animation ANIMATION does for this enemy's kind: the first matching row of
    // the attack table acts; an event no row names does nothing.
    void OnEvent(std::string_view animation, std::string_view event);

    // Attacks. Melee hits test reach, height and facing outside defense; in defense only the reach, on the hero
    // or the castle.
    void attackPlayer();
    void DayPlayer(float posx);
    void BuffHP();
    void ShowBullet(float posA_x, float posA_y, float posA_z, bool typeB);
    void ShowBullet2(float posA_x, float posA_y, float posA_z);
    void ShowBulletEnemy3();
    void LoadBullet(float pos_x, float pos_y, float pos_z, float dir_x, float dir_y, float force);
    void ShowBulletEnemy13();
    void SetWayBullet(float speedBullet);
    void SetWayPoison();
    void ShowBulletBoss5();
    engine::Routine ShowBullet2Boss5();
    void SetWayBulletBoss7();
    void SetWayBullet1Boss7();
    void FirePlayer();
    void RayFireBoss4();
    void InstanceBlockShield();
    void Combo();
    void EndFlame();
    void StunStrike();
    void StunChance(float reach, float height, int chance);
    void SweepStrike();
    void ThrowBomb();
    // The kamikaze's blast: four times its damage, and it leaves without dying (no killed event, no loot).
    void SelfExplode();
    void LineShot();
    void Beam();
    bool HeroWithin(float height) const;
    void HitHero(int damage);
    // The one damage entry: the hit as its attacker dealt it, applied by this enemy's rules.
    void Hit_Player(const Hit& hit) override;
    // A hit of the local player dealt from here (burn ticks, lightning) or by a tower: wayMove below 10 a direct
    // hit, 10 a burn tick, 20 an indirect hit; isG a gun hit.
    void Hit_Player(int damage, int wayMove, bool isG, bool isSkill);
    void Showblood(const Hit& hit);
    void randomCrit(const Hit& hit);
    // Who hears back from HIT: its attacker, or else this enemy's own hero.
    virtual HitSource* Opponent(const Hit& hit) const;
    // The blocked-hit spark on the hero's side; z is not used.
    void InstanceShield(float x, float y, float z);
    bool Dead() const override { return isdeath; }

    // Statuses: one at a time, each ended by the single delayed call "End".
    void Fire(int dmg) override;
    void Firerun();
    void Sock() override;
    void Ice() override;
    void Slow() override;
    // An indirect hit with a lightning picture; no status, so no status refuses it.
    void LightingHit(int damage);
    void EndHurt(float time);
    void End();

    engine::Routine afterInstance();
    engine::Routine afterSkill();
    engine::Routine AfterMet();
    engine::Routine AfterNga();
    // Gets a lying enemy up again 3 s after it is started.
    engine::Routine EndDown();

    // Death: the sequence a killing hit runs once, the loot roll and its throws, the ways to die, the
    // fade-out, and the children that take the place of a shield carrier and of the kinds that split when their "fall"
    // ends. skillHit: the killing hit came from a hero skill, which blows an ordinary enemy apart.
    void Die(bool skillHit = false);
    virtual void DieSpecial();
    void checkDropItem();
    void InstanceCoinDrop();
    void InstanceGemDrop();
    void InstanceDefDrop();
    void InstanceDmgDrop();
    void InstanceMedalDrop();
    void InstanceDiamondDrop();
    void DeathNormal();
    void DeathRagdoll(bool isG);
    void DeathExplode();
    void changeColor();
    void Split();
    // Off the enemy list and out of the world.
    void Remove();

  protected:
    // The start-up; a boss class that adds to it calls this first.
    virtual void StartUp();
    // Whom the enemy fights from its start-up on: in defense the nearer of the hero and the castle, else the hero.
    virtual void StartTarget();
    // The target part of each frame's step; false ends the step there (the rest of it needs a target).
    virtual bool TargetStep();
    // The fighter it hunts: the one tagged "Player"; in the co-op match the nearest of the fighters' copies.
    engine::GameObject* FighterToHunt() const;
    // The stages on which gun hits are blocked with the spark.
    virtual bool GunBlockedOnStage() const;
    // A reflector turns a blow back also once it is dead.
    virtual bool ReflectsWhenDead() const { return false; }
    // The hit splash flies away from the attacker.
    virtual bool MirrorsSplash() const { return true; }
    // Health at zero after a hit: the enemy dies here.
    virtual void HealthGone(bool skillHit) { Die(skillHit); }
    // The loot a death throws.
    virtual void DropLoot() { checkDropItem(); }
    // The witch heals ALLY.
    virtual bool Heals(const EnemyController& ally) const;
    // The defense wave set-up from the kind's base values and the defense factor row, the products taken left to
    // right: health × factor × hpB, damage × factor × dmgB; a random reach offset and speed bonus on top.
    struct DefenseBase {
        float health, healthFactor, damage, damageFactor;
    };
    void ApplyDefense(const DefenseBase& base, float hpB, float dmgB, int countwave);

    // Common steps of the AI routines.
    bool Free(const Object& towards) const;
    void RunStep(const engine::GameObject& towards);
    void StanceStep();
    void AttackGate(float threshold, const std::string& anim);
    void SetHorizontalVelocity(float vx);
    void FaceRight(bool right);
    float X() const;
    HeroTarget* Hero() const;
    // Stops what the enemy was doing on its own once it is dead (its charge or run, the routines that would
    // send it back to the fight): a dead enemy never finishes a move. Each frame's step calls it.
    void StopWhenDead();

  private:
    void CriticalChances();
    void RollOutfit();
    void Dress();
    void OrdinaryAI();
    void KeepDistanceAI();
    void JumpInAI();
    void WitchAI();
    void BossAI();
    void StartBossAttack();
    void DistancePick(float reach, const std::string& farther, const std::string& nearer);
    void Charge();
    void DrawRandomAtk();
    void LieDown();
    bool KindKnown() const;
    void ShowStatus(const char* path, engine::Vector3 local);
    // A shot from FROM carrying this enemy's damage (unless CARRIESDAMAGE is off, when it keeps its template's), and
    // the enemy itself (weakly) unless RETURNSDAMAGE is off.
    engine::GameObject* MakeShot(Template from, engine::Vector3 at, float rotation, bool returnsDamage = true,
                                 bool carriesDamage = true);
    static void Launch(engine::GameObject* shot, engine::Vector2 force);
    void StraightShot(Template from, engine::Vector3 posA, bool typeB);
    engine::Routine Flame();

    bool started_ = false;
    bool stopped_ = false;
    int fadeSteps_ = 0;
    // The coin value "Black Hole" gave, before this enemy's own bonuses: its children start from it.
    int endlessCoin_ = 0;
    bool loggedNoHero_ = false;
    float hoverY_ = 0.f; // the height a floating kind came in at

    void HoldHeight();
    engine::TweenHandle moveTween_; // the charge or the kamikaze run
};
