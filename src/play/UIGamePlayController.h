#pragma once
// The driver of a single-player play scene (campaign stages, boss-solo stages, "Black Hole", and the
// defense and arena scenes). It resets the run state, sets the run up by mode (title, scenery, pet,
// music, the first spawn timer), prepares every enemy it spawns, hears their deaths, and ends the
// run. The object carrying it is tagged "UIGamePlay"; fields marked "scene" are links the scene fills in.
#include "enemies/RunOutcome.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/TweenHandle.h"
#include "play/RunEnd.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class ClippedSprite;
class ObjectPool;
class Sprite;
class TextMesh;
} // namespace engine

class EnemyController;

class UIGamePlayController : public engine::Behaviour, public RunOutcome {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;
    using Clip = engine::WeakRef<engine::ClippedSprite>;

    static constexpr int kCampaignStages = 160;
    static constexpr int kEndlessStage = 176;
    static constexpr int kZodiacSigns = 4;
    static constexpr int kPets = 4;
    static constexpr int kSceneries = 8;
    static constexpr int kSpecialFull = 50;
    static constexpr int kHealthCooldown = 15;
    // Spawn heights on the ground line; the floating kinds hover.
    static constexpr float kSpawnY = -2.05f;
    static constexpr float kSpawnY13 = -1.6f;
    static constexpr float kSpawnY35 = -1.f;
    static constexpr float kFirstSpawnDelay = 2.f;
    static constexpr float kPetY = -0.7f;
    static constexpr float kDefenseRightX = 18.f;
    static constexpr float kDefenseLeftX = -12.f;
    static constexpr float kBreakSeconds = 10.f;
    static constexpr int kMostPerWave = 300;
    static constexpr int kDefenseStages = 9;

    engine::ObjectPool* pool = nullptr;
    engine::Vector3 PosInstance{};
    Object pointMid;              // scene
    Object pointInstanceBG;       // scene
    Object pointInstancePlatform; // scene
    bool checkWin = false;
    bool checkLose = false;
    bool checkWave = false;
    int countEnemyofTurn = 0;
    int countWave = 0;
    int Enemy = 0;
    int crrStage = 0;
    int countKill = 0;
    int countTurnEndless = 0;
    int EnemyEndless = 8;
    int idBG = 0;
    int randomEnemy = 0;
    Text textMeshMaxWave; // scene
    Text textMeshWave;    // scene
    Object enemy;
    Object Player;        // scene
    Object systemJoytick; // scene
    Object btnPause;      // scene
    Object tut;           // scene
    int ExpS = 0;
    Clip clipExp;       // scene
    Clip clipSpecial;   // scene
    Text textMeshStage; // scene
    std::vector<int> listTam;
    engine::WeakRef<engine::AudioSource> AudioGamePlay; // scene
    std::array<engine::AudioClip, 3> AudioClipClip;     // scene
    Object BtnSpecial;                                  // scene
    engine::WeakRef<engine::Sprite> spriteZodiac;       // scene
    std::array<std::string, kZodiacSigns> nameSpriteZodiac{"leo", "taurus", "gemini", "cancer"};
    engine::WeakRef<engine::Sprite> spriteZodiaceff;      // scene
    std::array<engine::Color, kZodiacSigns> mat{};        // scene: particle colour by sign
    engine::WeakRef<engine::Sprite> particle;             // scene
    engine::WeakRef<engine::Sprite> particleButtonZodiac; // scene
    int countKillArena = 0;
    // Arena: the local player's share of the pots, already paid, for the win dialog to show.
    int coinPVP = 0, gemPVP = 0;
    Object _arenaCombo; // scene
    Clip _healthClip;   // scene
    engine::TweenHandle healthTween;
    int timeCoutHealth = 0;
    Text txtTimeClipHealth; // scene
    bool canBuffHealth = false;
    std::array<int, 9> numberDiamondStageDef{0, 35, 150, 500, 1100, 2200, 5500, 9000, 16000};
    std::array<int, 9> numberWave{0, 10, 50, 200, 500, 1000, 3000, 5000, 10000};
    int maxWave = 0;
    int IndexEnemy = 0;
    int countBoss = 0;
    int a = 0;
    float Ihp = 1.f;
    int Idmg = 1;
    int ICoin = 20;
    std::array<float, 13> arrayHp{1.f, 1.5f, 2.5f, 4.5f, 7.f, 10.f, 12.f, 16.f, 20.f, 25.f, 30.f, 36.f, 42.f};
    std::array<int, 13> arrayDmg{1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30};
    std::array<int, 14> arrayCoin{20, 25, 30, 36, 45, 55, 65, 75, 85, 90, 95, 100, 110, 120};
    int countKill1 = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Start of a run.
    void SetStaticParam();
    void checkStage();
    void InstanceBackground();
    void checkPet();
    void CheckMusic();
    void checkExpAndClipExp();
    void checkBtnSpecial();

    // Spawning. Campaign: the stage's kinds preloaded, a wave every 2.5 s while at most three enemies
    // live, one slot every 0.1 s; on a boss stage, minion groups every 7 s once the boss is out.
    void checkIndexEnemy();
    void InstanceEnemy();
    void InstanceWave();
    void InstanceEnemyBoss();
    void InstanceEnemyBoss1();
    // Boss-solo: the boss preloaded, then sent alone.
    void checkIndexBoss();
    void InstanceBossSoLo();
    // "Black Hole": growing batches every 5 s, a tier ladder of stronger stats and bosses at kill
    // thresholds.
    void checkIndexEndLess();
    void InstanceEnemyEndless();
    void SinhConEndless();
    void InstanceBossEndless(int kind);
    void checkIhpAndIdmg();
    // Single-player defense: the intro panel's tap starts two spawners, right and left, that send the numbered
    // waves; only the right one opens a wave, once the field is empty; every tenth wave waits behind a 10 s break.
    void OnclickTutDefense();
    void InstanceGameDefense();
    void InstanceEnemyDefenseRight();
    void InstanceEnemyDefenseLeft();
    void EndCheckWave();
    void InstanceWaveDefense(int isR);
    void SetWave();
    void TinhMaxWave();
    // The tier of wave index W: the last stage whose first wave index is at most W.
    int WaveTier(int w) const;
    // Enemies in wave index W.
    static int MaxWaveOf(int w);
    // The kinds a wave index draws from, 0 up to this bound (excluded).
    static int KindCapOf(int w);
    // The boss of the band countKill1 lies in, when countBoss expects it; 0 for none.
    int EndlessBossDue() const;
    // Takes a new enemy into the run, after its spawner gave it any stats of its mode (SetDataEndless,
    // SetDataDefense): its start-up runs now, its death is heard and it is listed among the live enemies,
    // so nothing that walks the list finds it without health or target. nullptr (logged) for an object
    // without an enemy.
    EnemyController* PrepareEnemy(engine::GameObject* spawned);
    static float SpawnHeight(int kind);

    // Operations other components call.
    void Win() override;
    void Lose() override;
    void StartInstanceStage1();
    void SetClipSpecial();
    // The potion button: drinks one and locks the button for kHealthCooldown seconds of game time.
    void OnClickHealth();
    void CompleteHealthBuff();
    // Seconds left of the potion cooldown; setting it redraws the countdown text and the cover.
    int HealthClip() const { return timeCoutHealth; }
    void HealthClip(int seconds);
    void SetCombo(int timesCombo);
    void SetMoney(int teamA, int teamB);
    void ShowJoytick();
    void OnclickPause();
    void OnDeath(EnemyController& sender);
    bool checkListEnemyDie(int number) const;

  private:
    RunEnd::Run RunFacts() const;
    void StartDefense();
    engine::Routine EnableTutDefense();
    void RearmDefenseSpawner(const char* name, void (UIGamePlayController::*spawner)());
    // The stage being defended, held inside the table.
    int DefenseStage() const;
    void WaveTextAndWinTest();
    // The number of waves of the campaign stage being played.
    int WaveCount() const;
    float ExpNeed() const;
    void SetClipY(const Clip& clip, float y);
    // The equipped sign, or -1 for none (a sign past the table counts as none).
    int ValidZodiac();

    bool loggedNoWaves_ = false;
    // The wave title last shown and its language: it is written again only when either changes.
    int shownWave_ = 0;
    std::string shownWaveLanguage_;
    // Pooled spawn of the template of KIND at PosInstance; nullptr (logged) when it does not load.
    engine::GameObject* SpawnPooled(int kind);
    // Direct spawn, as "Black Hole" makes its enemies.
    engine::GameObject* SpawnDirect(int kind);

    // The campaign's wave timer runs once per run, however often the tutorial asks for it.
    bool wavesStarted_ = false;
    bool loggedZodiac_ = false;
};
