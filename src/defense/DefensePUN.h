#pragma once
// The co-op match on every client of "GameDefenseMultiplayer": it confirms the load, lets the master client run
// the two spawners, count and announce the waves and roll each kill's drop, sets every spawned enemy up with its
// wave, keeps the players' shared diamond pool in step, spawns the local fighter, forwards the buttons to it and
// ends the match once when it is lost (or the room is).
#include "defense/CoopCalls.h"
#include "hero/CoopMatchPresses.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/net/RoomCallbacks.h"
#include "platform/tween/TweenHandle.h"

#include <set>
#include <string>
#include <vector>

namespace engine {
class ClippedSprite;
class TextMesh;
class Transform;
namespace net {
class NetworkView;
}
} // namespace engine
class CoopFighter;
class PlayerPUN;

class DefensePUN : public CoopMatchPresses, public engine::net::RoomCallbacks {
  public:
    enum class TypeWave { LEFT = 0, RIGHT = 1 };
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    // The match's own view: the same scene id on every client.
    static constexpr int kViewId = 11;
    static constexpr const char* kEnemyTemplate = "DefenseMultiplayer/";
    static constexpr const char* kFighterTemplate = "DefenseMultiplayer/PlayerPUN";
    static constexpr const char* kLoseTemplate = "UIGamePlay/SystemLoseGameDefense";
    static constexpr int kMaxWave = 300;
    static constexpr float kBreak = 10.f;
    static constexpr float kPotionCooldown = 15.f;

    // What a headless run reports of the match on this client.
    struct Tally {
        std::string role;
        bool masterChanged = false;
        std::string room;
        int kills = 0;
        int diamondsGained = 0;
        int diamondsSpent = 0;
        std::string result;
    };
    static thread_local Tally tally;
    static thread_local DefensePUN* instance;

    Text txtStage, txtWave, txtDiamond;                                         // scene
    Object goJoystickUI, btnGunUI, btnAttackUI, btnJumpUI, btnSkillUI, btnHpUI; // scene
    engine::Transform* pointMid = nullptr;                                      // scene
    engine::Transform* pointInstanceBG = nullptr;                               // scene
    const engine::Prefab* pfDiamond = nullptr;                                  // scene
    const engine::Prefab* pfMedal = nullptr;                                    // scene
    Text txtTimeClipHealth;                                                     // scene
    engine::WeakRef<engine::ClippedSprite> _healthClip;                         // scene
    // The local fighter's health bar, charge bar, potion count and level, handed to it at its spawn.
    engine::WeakRef<engine::ClippedSprite> fighterHealth, fighterCharge; // scene
    Text fighterPotions, fighterLevel;                                   // scene

    int countWave = -1;
    int countEnemyOfTurn = 10;
    int maxWave = 0;
    bool isWaveEnded = true;
    int loadedPlayers = 0;
    bool isPlaying = false;
    bool checkLose = false;
    engine::WeakRef<engine::GameObject> playerPUN;
    engine::TweenHandle healthTween;
    int timeCoutHealth = 0;
    bool canBuffHealth = false;

    enum class Drop { None, Def, Dmg, Diamond, Medal };
    // What a kill's roll r (0 to 399) drops.
    static Drop DropOf(int r);
    // maxWave for a wave index; the best defense tier that index reaches.
    static int MaxWaveAt(int countWave);
    static int TierAt(int countWave);

    int HealthClip() const { return timeCoutHealth; }
    void SetHealthClip(float v);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetDiamond(int diamond);
    // True once for each medal the master dropped here, when a fighter's pickup names it.
    bool CountMedal(int viewId);
    void Lose();
    // Play halts as at a loss, without the lose window (a headless run's last wave).
    void Halt();

    void OnPlayerAttack() override;
    void OnPlayerGun() override;
    void OnPlayerGun6();
    void OnPlayerJump();
    void OnPlayerSkill1();
    void OnPlayerSkill2();
    void OnPlayerSkill3();
    void OnPlayerJoyMove(engine::Vector2 direction);
    void OnPlayerStopMove();
    void OnClickHealth();

    void SpawnEnemiesFromLeft();
    void SpawnEnemiesFromRight();
    void EndCheckWave();
    void SpawnPlayer();

    void OnMasterClientSwitched(const engine::net::Player& newMaster) override;
    void OnLeftRoom() override;
    void OnDisconnected(engine::net::DisconnectCause cause) override;

  private:
    void RegisterCalls();
    void StartSpawners();
    void SpawnEnemy(TypeWave side);
    void ConfirmLoadedPlayer();
    void SetWaveToText(int wave);
    void SetEnemyProperties(int viewId);
    void OnDeath(engine::Vector3 where);
    void DropMedal(engine::Vector3 at, int viewId);
    void DropDiamond(engine::Vector3 at, int viewId);
    void DropItem(const char* templateName, engine::Vector3 at);
    void SetDiamondToText(int total);
    void ShowControls(bool on);
    void ShowLose();
    void PruneEnemies();
    void ForgetGoneEnemies();
    CoopFighter* Fighter() const;
    // The scene's controls of the local fighter: the joystick steers it, the skill buttons count its cooldowns.
    void LinkControls(PlayerPUN& fighter);

    engine::net::NetworkView* view_ = nullptr;
    coop_calls::Refusals refusals_;
    std::set<int> medalsDropped_;
    // The views of the enemies set up here, until the room has let go of them.
    std::vector<int> enemyViews_;
};
