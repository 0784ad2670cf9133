/*
 * Sets up a play scene and then watches over the run. Awake marks play as begun and starts the
 * music; Start resets the shared run state in GameManager and branches into defense, arena or a
 * stage. For a stage, checkStage fixes crrStage, the scenery, the title and the delayed first
 * spawn, and the later steps build on crrStage. Update polls the pause control, tests for the win
 * and follows the music setting.
 */
#include "play/UIGamePlayController.h"

#include "enemies/StageIndex.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Controls.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/Localization.h"
#include "platform/ui/TextMesh.h"
#include "play/PlayTitle.h"
#include "play/SystemPause.h"
#include "state/GameManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

const engine::Vector3 kBackgroundAt{-7.f, 0.f, 0.f};

void SetActive(const engine::WeakRef<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Makes the template at PATH under PARENT at a local position; the template's absence is logged by the load.
void InstantiateLocal(const std::string& path, const engine::WeakRef<engine::GameObject>& parent,
                      engine::Vector3 local) {
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    if (engine::GameObject* go = engine::Instantiate(path, {}, 0.f, under)) go->transform().SetLocalPosition(local);
}

} // namespace

void UIGamePlayController::Awake() {
    canBuffHealth = true;
    if (!GameManager::isArena) pool = &engine::ObjectPool::Current();
    GameManager::isMSGamePlay = true;
    CheckMusic();
}

void UIGamePlayController::CheckMusic() {
    const int track = engine::Random::Range(0, static_cast<int>(AudioClipClip.size()));
    engine::AudioSource* music = AudioGamePlay.get();
    if (!music) {
        engine::Log::Warn("play scene: no music source");
        return;
    }
    music->clip = AudioClipClip[static_cast<std::size_t>(track)];
    music->loop = true;
    // A muted track still plays, so Update can make it audible later in the run without starting
    // it again.
    music->mute = GameManager::key_music == 0;
    music->Play();
}

void UIGamePlayController::Start() {
    // Has to come first in every mode: a replay from the pause dialog arrives with time at 0, and
    // one from a result dialog with time at half speed.
    SetStaticParam();
    if (GameManager::isDefense) {
        StartDefense();
        return;
    }
    if (GameManager::isArena) {
        InstanceBackground();
        return;
    }
    // Sets crrStage, which the branches below depend on.
    checkStage();
    checkExpAndClipExp();
    checkPet();
    checkBtnSpecial();
    SetClipSpecial();
    if (crrStage < kCampaignStages) {
        checkIndexEnemy();
        if (textMeshMaxWave) textMeshMaxWave->SetText(std::to_string(WaveCount()));
        return;
    }
    if (crrStage >= kEndlessStage)
        checkIndexEndLess();
    else
        checkIndexBoss();
    // Boss and endless runs have no number of waves to show, so the label is hidden.
    if (textMeshMaxWave) textMeshMaxWave->gameObject()->SetActive(false);
}

void UIGamePlayController::SetStaticParam() {
    using G = GameManager;
    engine::Time::timeScale = 1.f;
    // These statics outlive the scene; enemies, loot or flags left from the last run would
    // otherwise count in this one.
    G::AllEnemy.clear();
    G::AllColumn.clear();
    G::coinDrop = G::gemDrop = G::medalDrop = G::diamondDrop = 0;
    G::isBlock = G::isStop = G::isDmg = G::isCrazy = G::isLion = G::isCR = false;
    G::numberDmgCombo = 0;
    G::BonusGift = 3;
    G::isZodiac = false;
}

void UIGamePlayController::checkStage() {
    // The rest of the run uses crrStage, because RunEnd moves GameManager::stage on after a win
    // while this run's own index is still needed.
    crrStage = ValidStage(GameManager::stage, "play scene");
    std::string title;
    if (crrStage < kCampaignStages) {
        idBG = crrStage / 10;
        if (GameManager::Tutorial != 0) {
            wavesStarted_ = true;
            Invoke("InstanceEnemy", kFirstSpawnDelay, [this] { InstanceEnemy(); });
        } else {
            // The tutorial stage waits for the hero's first skill.
            SetActive(btnPause, false);
            SetActive(systemJoytick, false);
        }
        // The division drops the remainder first, so the value rises by 2 per planet: stages 0 to
        // 9 give 2, stage 25 gives 6, stage 159 gives 32.
        randomEnemy = crrStage / 10 * 2 + 2;
        title = play_title::Stage(crrStage + 1);
    } else if (crrStage >= kEndlessStage) {
        idBG = engine::Random::Range(0, kSceneries);
        title = play_title::BlackHole();
        Invoke("InstanceEnemyEndless", kFirstSpawnDelay, [this] { InstanceEnemyEndless(); });
    } else {
        // Bosses take the planets in order, 160 giving 0 and 175 giving 15; InstanceBackground
        // folds that into a scenery.
        idBG = crrStage - kCampaignStages;
        Invoke("InstanceBossSoLo", kFirstSpawnDelay, [this] { InstanceBossSoLo(); });
        title = play_title::Boss(crrStage - 159);
    }
    if (textMeshStage) textMeshStage->SetText(title);
    // Comes last because it needs the idBG chosen above.
    InstanceBackground();
}

void UIGamePlayController::InstanceBackground() {
    // Sixteen planets share eight sceneries.
    if (idBG > 7) {
        // 8 to 12 become 1 to 5, 13 becomes 6, and 14 and 15 become 7. Stage 95 lies on planet 9
        // and so gets scenery 2.
        if (idBG <= 12)
            idBG -= 7;
        else
            idBG = idBG == 13 ? 6 : 7;
    }
    if (GameManager::isArena || GameManager::isDefense) {
        // One draw serves both background and platform, so an arena's two parts match. Defense
        // makes only the background here.
        idBG = engine::Random::Range(0, kSceneries);
        InstantiateLocal("Arena/BG/" + std::to_string(idBG), pointInstanceBG, kBackgroundAt);
        if (GameManager::isDefense) return;
        InstantiateLocal("Arena/Platform/" + std::to_string(idBG), pointInstancePlatform, {});
        return;
    }
    InstantiateLocal("BG/" + std::to_string(idBG), pointInstanceBG, kBackgroundAt);
    InstantiateLocal("Platform/" + std::to_string(idBG), pointInstancePlatform, {});
}

void UIGamePlayController::checkPet() {
    const int id = GameManager::idPet;
    // A negative id means that no pet is chosen, so it is not logged; an id past the last pet is
    // an error.
    if (id < 0) return;
    if (id >= kPets) {
        engine::Log::Error("play scene: no pet {} (0 to {}); none comes along", id, kPets - 1);
        return;
    }
    if (!Player) {
        engine::Log::Error("play scene: no hero for pet {} to follow", id);
        return;
    }
    engine::Instantiate("Pet/" + std::to_string(id), {Player->transform().position().x, kPetY, 0.f});
}

void UIGamePlayController::OnclickPause() { SystemPause::Open(*this); }

void UIGamePlayController::Update() {
    if (engine::Controls::WasPressed(engine::ControlAction::Pause)) OnclickPause();
    if (!GameManager::isDefense && !GameManager::isArena) WaveTextAndWinTest();
    if (engine::AudioSource* music = AudioGamePlay.get()) music->mute = GameManager::key_music == 0;
}

int UIGamePlayController::WaveCount() const {
    // An index outside the table gives 0, which the win test treats as a stage without waves.
    if (crrStage < 0 || crrStage >= static_cast<int>(GameManager::DataInstace.size())) return 0;
    return static_cast<int>(GameManager::DataInstace[static_cast<std::size_t>(crrStage)].size());
}

void UIGamePlayController::WaveTextAndWinTest() {
    // Only campaign stages have waves; boss-solo stages and "Black Hole" have no row in the table.
    if (crrStage >= kCampaignStages) return;
    const int waves = WaveCount();
    if (waves == 0) {
        // A stage without waves (a damaged table) would be won at once.
        if (!loggedNoWaves_) engine::Log::Error("stage {} has no waves; it cannot be won by clearing them", crrStage);
        loggedNoWaves_ = true;
    } else if (checkListEnemyDie(0) && !checkWin && countWave == waves) {
        // Needs the last wave to have been counted as well, since the field may be empty between
        // waves. checkWin stops the call from repeating in the frames before the result dialog.
        Win();
    }
    // Before the first wave countWave is still 0, and the label shows wave 1.
    const int wave = countWave <= 0 ? 1 : countWave;
    std::string language = engine::Localization::CurrentLanguage();
    // This runs each frame, so the text is set again only when the wave or the language differs
    // from what is shown.
    if (!textMeshWave || (wave == shownWave_ && language == shownWaveLanguage_)) return;
    textMeshWave->SetText(play_title::Wave(wave));
    shownWave_ = wave;
    shownWaveLanguage_ = std::move(language);
}
