/*
 * Holds combat steps that need no state of their own: feeding the combo counter, applying talents
 * after a kill, and playing sounds. The hero, the combo object and the talent levels come from
 * outside. The speed boost ends through the callback the caller hands in, run by a timer on the
 * hero.
 */
#include "hero/HeroCombat.h"

#include "hero/ComBoController.h"
#include "hero/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/AudioController.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/GunKind.h"

#include <cstddef>

namespace {

constexpr std::size_t kFeast = 5;
constexpr std::size_t kBountyHunter = 6;

int GunTalentLevel(std::size_t talent) {
    const auto& levels = GameManager::levelTalentGun;
    // A talent missing from the list counts as level 0, that is, not learned.
    return talent < levels.size() ? levels[talent] : 0;
}

} // namespace

void HeroCombat::InstanceCombo(ComBoController* combo) {
    if (!combo) return;
    combo->gameObject()->SetActive(true);
    combo->ComBoIncrease();
}

void HeroCombat::AfterEnemyDie(PlayerController& hero, std::function<void()> changeSpeed) {
    // Healing comes before the early return below, so it works without the other talent.
    if (GunTalentLevel(kFeast) >= 1) hero.buffHP(static_cast<float>(hero.hpEnemyDie));
    const int level = GunTalentLevel(kBountyHunter);
    if (level < 1) return;
    const auto& values = Data::TalentGun[kBountyHunter];
    if (static_cast<std::size_t>(level) >= values.size()) {
        engine::Log::Error("Bounty Hunter talent level {} has no value; no speed boost", level);
        return;
    }
    hero.isZorbin = true;
    // The gain is a percentage of currentSpeed, not of speed: with both at 4 and a value of 25,
    // speed becomes 5.
    hero.speed = hero.speed + hero.currentSpeed * values[static_cast<std::size_t>(level)] / 100.f;
    // Another kill restarts the boost's time; without this the older timer would cut it short.
    hero.CancelInvoke("changeSpeed");
    hero.Invoke("changeSpeed", kBountyTime, std::move(changeSpeed));
}

void HeroCombat::PlaySound(const std::string& effect) {
    for (const AudioController::Effect& e : AudioController::Effects()) {
        if (effect != e.method) continue;
        if (AudioController* audio = AudioController::Instance()) (audio->*e.play)();
        // Returns even when there is no audio, so the log below is kept for unknown names.
        return;
    }
    engine::Log::Error("no sound effect \"{}\"", effect);
}

void HeroCombat::SoundPistolShot(int gun) {
    if (AudioController* audio = AudioController::Instance()) {
        if (gun == GunKind::kPistol)
            audio->SoundGun1();
        else if (gun == GunKind::kMp5)
            audio->SoundGun2();
        else
            audio->SoundGun4();
    }
    // Stands outside the audio check, so the tutorial step is set without sound as well.
    if (gun == GunKind::kPistol) GameManager::TutorialNoSave = 5;
}
