#pragma once
// The menu root of "Shop": the stage map with its planets, the currency bar, the buttons of every screen, the
// panels it slides in and out, the mode gates and the arena configuration, and the first tutorial hands.
// Screens of other features open from here through the handlers below.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
struct Prefab;
class TextMesh;
class Sprite;
} // namespace engine

class SelectMapController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;
    using Place = engine::WeakRef<engine::GameObject>;

    Place DOWN;                  // scene
    Place pointMid;              // scene
    Place Map1;                  // scene
    Object Shop;                 // scene
    Object systemTalent;         // scene
    Object btnShop;              // scene
    Object btnTalent;            // scene
    Object btnBack;              // scene
    Object btnSound;             // scene
    Object btnMusic;             // scene
    Object btnLanguage;          // scene
    Object stbtn;                // scene
    Object socialBtn;            // scene
    Object Gift;                 // scene
    Object tu;                   // the hand this screen placed
    Object _dialogLanguage;      // scene
    Object _dialogSetting;       // scene: the settings dialog, once the scene has one
    Object _dialogEnterName;     // scene
    Object _dialogDefenseOnline; // scene: the co-op lobby
    Object pvpDialog;            // scene: the arena's entry dialog
    Text textMeshCoin;           // scene
    Text textmeshGem;            // scene
    Text textmeshMedal;          // scene
    Text textMeshSkillPoint;     // scene
    Text txtArena;               // scene

    // Missions, calendar and gift.
    Object pointRed;                              // scene: the missions button's red dot
    const engine::Prefab* _dailyReward = nullptr; // scene: the calendar's template
    int countFinishAll = 0;

    // The last arena configuration of this program run, and shop openings since the last interstitial.
    static thread_local std::string versionName;
    static thread_local bool isOpenArena;
    static thread_local int countShop;

    static constexpr int kInterstitialEvery = 12;
    static constexpr const char* kArenaPath = "KorvathZorbin2/ArenaConfig.php?ArenaConfigAndroid=0";

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnclickMap1();
    void OnclickShop();
    void OnclickTalent();
    void OnclickSkillTree();
    void OnclickBack();
    void OnclickSetting();
    void OpenSelectLanguage();
    void OnclickSound();
    void OnclickMusic();
    void OnclickRate();
    void OnClickFB();
    void OnclickBoss(engine::GameObject& item);
    void OnclickEndLess();
    void ShowPVPDialog();
    void OnclickModeDefense();
    void OpenDefenseOnline();
    void OnclickMission();
    void OnClickRank();
    void OnclickGift();

    void ShowWindowStage(int idM);
    void checkLocal(engine::GameObject& child);
    void ChangeColortextCoin();
    void ChangeColortextGem();
    void ChangeColortextPoint();
    void tutorial1();
    void tutorial2();
    void tutorialBack();

    // The counters the menu keeps, the daily reset, the dot of a waiting reward, and the gift button's poll.
    void SetMission();
    // The coin record follows the balance whenever it rises while the menu is up (a claim, the calendar, a gift).
    static void KeepCoinRecord();
    void RefreshMisionDaily();
    void ShowPointRed();
    engine::Routine WaitForRewardedAdReady();

    void CheckMusicAndSound();
    void CheckFlag();
    static std::string FlagOf(const std::string& languageSave);

    engine::Routine GetArenaConfig();
    // The configuration request of this menu has ended and its answer has been read.
    bool arenaAnswered() const { return arenaRequest_.Done(); }
    // Reads one answer of the arena configuration (or its failure) into the statics and `txtArena`.
    void ReadArenaAnswer(bool failed, const std::string& body);

  private:
    engine::Coroutine arenaRequest_;
    int shownSound_ = -1, shownMusic_ = -1; // the settings the map's switches show
    void PlaceHand(const Place& at);
    void SlidePanelIn(const Object& panel);
    void DoComplete();
    void ShowBtnBack();
    engine::Routine Flash(Text text);
    void OpenDailyReward();
    void ReadClock();
};
