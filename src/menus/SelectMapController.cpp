/*
 * Runs the stage map's screen from load to leaving it. Awake clears the mode flags and starts the
 * arena request; Start then handles the tutorial step, the missions and the daily reset, and
 * Update copies the balances into the counters. SlidePanelIn and OnclickBack are a pair: one moves
 * the map's bars away and a panel up, the other reverses it, so their positions must be changed
 * together. Windows made from templates are instantiated and centred by checkLocal. The tutorial
 * hand on the map is held in `tu`, and whoever places a new one must remove the old one first.
 */
#include "menus/SelectMapController.h"

#include "hero/TutorialPointer.h"
#include "menus/ShopController.h"
#include "menus/SkillTreeController.h"
#include "menus/WindowStageController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/net/RoomService.h"
#include "platform/services/Links.h"
#include "platform/services/Localization.h"
#include "platform/services/ServiceSettings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "shell/IndexController.h"
#include "shell/RateController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "state/WeaponKind.h"

#include <array>
#include <utility>

// "0" stands for no configuration read so far; ShowPVPDialog uses it to tell a closed arena from a
// missing connection.
thread_local std::string SelectMapController::versionName = "0";
thread_local bool SelectMapController::isOpenArena = false;
// Static, so the count towards the next interstitial carries on when the menu scene is loaded
// again.
thread_local int SelectMapController::countShop = 0;

namespace {

constexpr engine::Color kCounter{0.f, 1.f, 1.f, 1.f};
// The weapon and level Start lends for tutorial step 0 and takes back at step 1.
constexpr int kLentWeapon = WeaponKind::kSword;
constexpr int kLentLevel = 20;

void Show(const SelectMapController::Object& item, bool shown) {
    if (item) item->SetActive(shown);
}

// Gives null for an empty reference, so most callers test the reference before they start a tween
// on it.
engine::Transform* PlaceOf(const SelectMapController::Object& item) { return item ? &item->transform() : nullptr; }

// A sprite button's caption, so the button reads without its picture.
void Caption(const SelectMapController::Object& button, const std::string& text) {
    if (!button) return;
    if (auto* caption = button->GetComponentInChildren<engine::TextMesh>(true)) caption->SetText(text);
}

void SetFace(const SelectMapController::Object& button, const std::string& sprite) {
    if (auto* face = button ? button->GetComponent<engine::Sprite>() : nullptr) face->SetSprite(sprite);
}

} // namespace

void SelectMapController::Awake() {
    // These flags are static and outlive the scene; clearing them here drops a mode chosen
    // earlier, for example by OpenDefenseOnline.
    GameManager::isArena = GameManager::isDefense = GameManager::isDefenseMultiplayer = false;
    // The handle is kept because arenaAnswered() asks it whether the request has ended.
    arenaRequest_ = StartCoroutine(GetArenaConfig(), "GetArenaConfig");
    // Visible only until WaitForRewardedAdReady, started at the end of Start, hides it and begins
    // to poll.
    Show(Gift, true);
}

void SelectMapController::Start() {
    using G = GameManager;
    // The time scale is global, so a pause or slow motion left by another scene would otherwise
    // carry on into the menu.
    engine::Time::timeScale = 1.f;
    G::TutorialNoSave = 0;
    CheckMusicAndSound();
    SetMission();
    // Steps 0 and 4 point the hand at the map and step 1 at the shop button. Steps 2 and 3 do
    // nothing here, as their hands belong to the shop and OnclickShop places them. From step 5 on
    // the calendar may open.
    switch (G::Tutorial) {
    case 0:
        tutorial1();
        G::levelWeapon[kLentWeapon] = kLentLevel;
        G::idWp = kLentWeapon;
        break;
    case 1:
        // Ends the loan of step 0: the sword goes back to level 0 and weapon 0 is equipped.
        G::levelWeapon[kLentWeapon] = 0;
        G::idWp = 0;
        tutorial2();
        break;
    case 4:
        tutorial1();
        break;
    default:
        if (G::Tutorial >= 5) OpenDailyReward();
        break;
    }
    ReadClock();
    CheckFlag();
    // A room connection still open from a multiplayer game is closed on arrival in the menu.
    if (engine::net::RoomService& rooms = engine::net::RoomService::Get(); rooms.IsConnected()) rooms.Disconnect();
    StartCoroutine(WaitForRewardedAdReady(), "WaitForRewardedAdReady");
}

void SelectMapController::Update() {
    using G = GameManager;
    // Rewritten every frame, so code that changes a balance needs no call to the menu. Pointers
    // are paired with the values because the text references may be empty.
    const std::array<std::pair<const Text*, int>, 4> counters{{{&textMeshCoin, G::totalCoin},
                                                               {&textmeshGem, G::totalGem},
                                                               {&textmeshMedal, G::totalMedal},
                                                               {&textMeshSkillPoint, G::totalPoint}}};
    for (const auto& [text, value] : counters)
        if (*text) (*text)->SetText(std::to_string(value));
    // Runs each frame so that a peak is recorded before the coins are spent.
    KeepCoinRecord();
    ShowPointRed();
    // The settings dialog switches them too.
    if (G::key_sound != shownSound_ || G::key_music != shownMusic_) CheckMusicAndSound();
}

void SelectMapController::CheckMusicAndSound() {
    // Remembering the shown values first lets Update notice a later change by comparing; without
    // it the faces and captions would be set again every frame.
    shownSound_ = GameManager::key_sound;
    shownMusic_ = GameManager::key_music;
    const bool sound = GameManager::key_sound == 1, music = GameManager::key_music == 1;
    SetFace(btnSound, sound ? "btn_sound" : "btn_sound off");
    SetFace(btnMusic, music ? "btn_music" : "btn_music off");
    Caption(btnSound, engine::Localization::Term(sound ? "btn_sound_on" : "btn_sound_off"));
    Caption(btnMusic, engine::Localization::Term(music ? "btn_music_on" : "btn_music_off"));
}

// Matches the saved name exactly, including case. "Portuguese" and "Brazil" share "po"; a name not
// in the table, English among them, gives "en".
std::string SelectMapController::FlagOf(const std::string& languageSave) {
    static constexpr std::array<std::pair<const char*, const char*>, 10> kFlags{{
        {"Chinese", "cn"},
        {"Thai", "th"},
        {"Spanish", "es"},
        {"Portuguese", "po"},
        {"Brazil", "po"},
        {"Indonesian", "id"},
        {"Vietnamese", "vi"},
        {"Korean", "ko"},
        {"Japanese", "jp"},
        {"Russian", "ru"},
    }};
    for (const auto& [language, flag] : kFlags)
        if (languageSave == language) return flag;
    return "en";
}

void SelectMapController::CheckFlag() {
    // One code serves as both sprite name and caption suffix: "Korean" gives the sprite "ko" and a
    // caption ending in " (ko)".
    const std::string flag = FlagOf(GameManager::_languageSave);
    SetFace(btnLanguage, flag);
    Caption(btnLanguage, engine::Localization::Term("btn_language") + " (" + flag + ")");
}

void SelectMapController::OnclickMap1() {
    ButtonSound();
    ShowWindowStage(0);
    if (tu) engine::Destroy(tu.get());
}

void SelectMapController::ShowWindowStage(int idM) {
    engine::GameObject* window = engine::Instantiate("SelectMap/WindowStage");
    if (!window) return;
    // A window without this controller still opens, just without being told which map it is for.
    if (auto* controller = window->GetComponent<WindowStageController>()) controller->idWindow = idM;
    checkLocal(*window);
}

// Parents a new window under pointMid, then resets its place and scale. The order matters: both
// are local values and refer to the new parent. The mission, gift, calendar and defence windows
// use it too.
void SelectMapController::checkLocal(engine::GameObject& child) {
    child.transform().SetParent(PlaceOf(pointMid), false);
    child.transform().SetLocalPosition({});
    child.transform().SetLocalScale({1.f, 1.f, 1.f});
}

void SelectMapController::OnclickShop() {
    ButtonSound();
    // Counted before the slide starts, because DoComplete reads the count when the slide ends.
    ++countShop;
    auto* shop = Shop ? Shop->GetComponent<ShopController>() : nullptr;
    // Must come before the tutorial hands below: a tab change destroys the shop's current hand and
    // would take a new one with it.
    if (shop) shop->SetWhenBtnShopAll(0);
    SlidePanelIn(Shop);
    if (shop && GameManager::Tutorial == 2) shop->tutorial1();
    if (shop && GameManager::Tutorial == 3) shop->tutorial2();
    // This is the map's own hand, not the one the shop may just have placed.
    if (tu) engine::Destroy(tu.get());
}

void SelectMapController::OnclickTalent() {
    ButtonSound();
    SlidePanelIn(systemTalent);
    if (auto* window = systemTalent ? systemTalent->GetComponent<SkillTreeController>() : nullptr) window->SetBtnAll(0);
}

// The talent window is the one talent screen; this other way in opens it too.
void SelectMapController::OnclickSkillTree() { OnclickTalent(); }

void SelectMapController::SlidePanelIn(const Object& panel) {
    using engine::Ease;
    using engine::Tween;
    // Hidden so that no second panel is opened over this one; ShowBtnBack restores both after the
    // return slide.
    Show(btnShop, false);
    Show(btnTalent, false);
    if (DOWN) Tween::LocalMoveY(PlaceOf(DOWN), -0.2f, 0.5f).SetEase(Ease::OutQuad);
    if (stbtn) Tween::LocalMoveY(PlaceOf(stbtn), 4.5f, 0.5f);
    if (socialBtn) Tween::LocalMoveY(PlaceOf(socialBtn), -1.f, 0.5f);
    if (btnBack) {
        Show(btnBack, true);
        // Stops a return slide still under way, whose completion would hide the back button while
        // a panel is open.
        Tween::KillTweensOf(btnBack.get());
        Tween::LocalMoveY(PlaceOf(btnBack), 2.8f, 0.5f);
    }
    if (!panel) return;
    // The panel rests at -12 when closed but starts from -4, so the half-second ride to 0.2 is
    // short.
    panel->transform().SetLocalPosition({0.f, -4.f, 0.f});
    auto move = Tween::LocalMoveY(&panel->transform(), 0.2f, 0.5f).SetEase(Ease::OutQuad);
    // The talent window gets no completion step, so only shop openings can lead to an advert.
    if (panel.get() == Shop.get()) move.OnComplete([this] { DoComplete(); });
}

// Shows an interstitial on every twelfth shop opening: counts 1 to 11 leave a remainder and
// return, 12 % 12 is 0. The count restarts even when there is no advert service.
void SelectMapController::DoComplete() {
    if (countShop % kInterstitialEvery != 0) return;
    countShop = 0;
    if (App::Ad) App::Ad->ShowInterstitialAd("interstitial", [] {});
}

void SelectMapController::OnclickBack() {
    using engine::Ease;
    using engine::Tween;
    ButtonSound();
    // Both panels are sent down without asking which one is open; the closed one is already at -12
    // and stays there.
    for (const Object* panel : {&Shop, &systemTalent})
        if (*panel) Tween::LocalMoveY(PlaceOf(*panel), -12.f, 0.75f).SetEase(Ease::OutQuad);
    if (DOWN) Tween::LocalMoveY(PlaceOf(DOWN), -5.f, 0.5f);
    if (stbtn) Tween::LocalMoveY(PlaceOf(stbtn), 2.8f, 0.5f);
    if (socialBtn) Tween::LocalMoveY(PlaceOf(socialBtn), 0.f, 0.5f);
    if (btnBack) {
        Tween::KillTweensOf(btnBack.get());
        // The map's buttons come back only after the back button has left, so the two sets never
        // show together.
        Tween::LocalMoveY(PlaceOf(btnBack), 4.5f, 0.5f).OnComplete([this] { ShowBtnBack(); });
    }
    if (GameManager::Tutorial == 4) {
        // PlaceHand overwrites `tu` without destroying what it held, so the old hand has to go
        // first.
        if (tu) engine::Destroy(tu.get());
        tutorial1();
    }
    // Leaving a panel is a save point, which keeps what was changed in the shop or the talent
    // window.
    SaveGameController::SaveAllGame();
}

void SelectMapController::ShowBtnBack() {
    Show(btnBack, false);
    Show(btnTalent, true);
    Show(btnShop, true);
}

void SelectMapController::OnclickSetting() {
    if (_dialogSetting) _dialogSetting->SetActive(true);
}

void SelectMapController::OpenSelectLanguage() {
    if (_dialogLanguage) _dialogLanguage->SetActive(true);
}

void SelectMapController::OnclickSound() {
    ButtonSound();
    // Any value other than 1 counts as off and becomes 1, the same reading CheckMusicAndSound
    // uses.
    GameManager::key_sound = GameManager::key_sound == 1 ? 0 : 1;
    CheckMusicAndSound();
}

void SelectMapController::OnclickMusic() {
    ButtonSound();
    GameManager::key_music = GameManager::key_music == 1 ? 0 : 1;
    CheckMusicAndSound();
}

void SelectMapController::OnclickRate() {
    ButtonSound();
    if (App::Rate) App::Rate->OpenStore();
    GameManager::rate = 1;
}

void SelectMapController::OnClickFB() {
    engine::Links::Open("fb://page/" + engine::ServiceSettings::Current().facebookPageId);
}

void SelectMapController::OnclickBoss(engine::GameObject& item) {
    ButtonSound();
    const auto* index = item.GetComponent<IndexController>();
    // The index on the button is the stage number itself. Without it the tap is logged and the
    // chosen stage stays as it was.
    if (!index) {
        engine::Log::Error("SelectMap: boss button {} has no index", item.name());
        return;
    }
    GameManager::stage = index->index;
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

void SelectMapController::ChangeColortextCoin() { StartCoroutine(Flash(textMeshCoin)); }
void SelectMapController::ChangeColortextGem() { StartCoroutine(Flash(textmeshGem)); }
void SelectMapController::ChangeColortextPoint() { StartCoroutine(Flash(textMeshSkillPoint)); }

// Turns a counter red for a quarter of a second. The reference is tested again after the wait
// because the text may be gone by then. It returns to the fixed kCounter, not to the colour it
// found, so overlapping flashes cannot leave it red.
engine::Routine SelectMapController::Flash(Text text) {
    if (text) text->SetColor(engine::Color::red());
    co_await engine::Wait(0.25f);
    if (text) text->SetColor(kCounter);
}

// Puts the hand over `at` in world space. The position is set after parenting, so pointMid's own
// offset does not shift it; z becomes -2 whatever the target's depth. With an empty target the
// hand stands at the origin.
void SelectMapController::PlaceHand(const Place& at) {
    engine::GameObject* hand = engine::Instantiate("Tutorial");
    if (!hand) return;
    tu = hand;
    hand->transform().SetParent(PlaceOf(pointMid), false);
    engine::Vector3 position = at ? at->transform().position() : engine::Vector3{};
    position.z = -2.f;
    hand->transform().SetPosition(position);
    if (auto* pointer = hand->GetComponent<TutorialPointer>()) pointer->_target = gameObject();
}

void SelectMapController::tutorial1() { PlaceHand(Map1); }
void SelectMapController::tutorial2() { PlaceHand(btnShop); }
// Called by the shop after a tab change at step 4, to lead the player back to the map.
void SelectMapController::tutorialBack() { PlaceHand(btnBack); }
