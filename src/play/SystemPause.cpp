/*
 * Runs the pause from opening to closing. Open checks that a pause is allowed, creates the dialog,
 * stops time and hands it the driver and stage. The buttons then load a scene, flip a sound
 * setting or, through OnclickContinue, pop the board out and call Finish. Finish alone restarts
 * time here, so continuing must reach it on each path.
 */
#include "play/SystemPause.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Controls.h"
#include "platform/ui/Toggle.h"
#include "play/UIGamePlayController.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"

namespace {

engine::Transform* BoardOf(const engine::WeakRef<engine::GameObject>& board) {
    return board ? &board->transform() : nullptr;
}

} // namespace

SystemPause* SystemPause::Open(UIGamePlayController& driver) {
    if (engine::FindObjectOfType<SystemPause>()) return nullptr;
    if (driver.checkWin || driver.checkLose) return nullptr;
    if (driver.btnPause && !driver.btnPause->activeInHierarchy()) return nullptr;
    const char* path = GameManager::isArena ? kArenaTemplate : kTemplate;
    if (!engine::Resources::Exists(path)) {
        engine::Log::Error("pause: no dialog \"{}\"; the game goes on", path);
        return nullptr;
    }
    engine::Transform* mid = driver.pointMid ? &driver.pointMid->transform() : nullptr;
    if (!mid) engine::Log::Error("pause: no centre anchor; the dialog opens at the origin");
    engine::GameObject* go = engine::Instantiate(path, mid ? mid->position() : engine::Vector3{}, 0.f, mid);
    auto* pause = go ? go->GetComponent<SystemPause>() : nullptr;
    // This check comes before time is stopped: a template without this component has no Finish to
    // start time again, so it is destroyed and the run goes on.
    if (!pause) {
        engine::Log::Error("pause: \"{}\" is no pause dialog; the game goes on", path);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->transform().SetLocalPosition({});
    ButtonSound();
    if (!GameManager::isArena) engine::Time::timeScale = 0.f;
    if (driver.systemJoytick) driver.systemJoytick->SetActive(false);
    // Kept for later: the stage for a replay, the driver for giving the joystick back.
    pause->crStage = driver.crrStage;
    pause->_UIGamePlay = driver.gameObject();
    return pause;
}

void SystemPause::Start() {
    engine::DialogPop::PopIn(BoardOf(board), kPopIn);
    checkSoundandMusic();
}

void SystemPause::Update() {
    // Created in an Update, the dialog starts a frame later: the press that opened it is over by then.
    if (engine::Controls::WasPressed(engine::ControlAction::Pause)) OnclickContinue();
}

void SystemPause::checkSoundandMusic() {
    ShowOff(OFFSound, GameManager::key_sound == 0);
    ShowOff(OFFMusic, GameManager::key_music == 0);
}

void SystemPause::OnclickContinue() {
    // The pop-out takes a while, and the button or the Pause control can be pressed again
    // meanwhile. Only the first press goes through, so Finish is not queued twice.
    if (closing_) return;
    closing_ = true;
    ButtonSound();
    auto* driver = _UIGamePlay ? _UIGamePlay->GetComponent<UIGamePlayController>() : nullptr;
    if (driver)
        driver->ShowJoytick();
    else
        engine::Log::Error("pause: no play-scene driver to give the joystick back to");
    if (!board) {
        // Without a board nothing pops out; the pause must end all the same.
        Finish();
        return;
    }
    engine::DialogPop::PopOut(
        BoardOf(board), engine::DialogPop::kPause, [this] { Finish(); }, gameObject());
}

void SystemPause::OnclickReplay() {
    ButtonSound();
    // A defense run is set up again from the menu.
    if (GameManager::isDefense) {
        engine::SceneManager::LoadScene("LoadingShop");
        return;
    }
    // The play scene reads GameManager::stage when it starts, so the paused stage is written back
    // before loading.
    GameManager::stage = crStage;
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

void SystemPause::OnclickMenu() {
    ButtonSound();
    engine::SceneManager::LoadScene("LoadingShop");
}

void SystemPause::OnclickSound() {
    ButtonSound();
    // Any value other than 0 counts as on and becomes 0; 0 becomes 1. ButtonSound has already run,
    // under the setting before the flip.
    GameManager::key_sound = GameManager::key_sound != 0 ? 0 : 1;
    ShowOff(OFFSound, GameManager::key_sound == 0);
}

void SystemPause::OnclickMusic() {
    ButtonSound();
    // The driver mutes or unmutes its music from this in its next frame.
    GameManager::key_music = GameManager::key_music != 0 ? 0 : 1;
    ShowOff(OFFMusic, GameManager::key_music == 0);
}

void SystemPause::Finish() {
    // Mirrors Open, which stops time only outside the arena; in the arena the scale is left as the
    // match has it.
    if (!GameManager::isArena) engine::Time::timeScale = 1.f;
    engine::Destroy(gameObject());
}

void SystemPause::ShowOff(const Object& mark, bool off) {
    if (!mark) return;
    mark->SetActive(off);
    // The toggle holds the opposite of the mark: with sound off, the mark shows and the toggle is
    // false.
    if (auto* toggle = mark->GetComponentInParent<engine::Toggle>()) toggle->SetOn(!off, false);
}
