/*
 * Plays the game by deciding, frame by frame, which keys should be down. Step clears want_, lets
 * the menu driver, the hand tapper and the fight logic fill it, and ends with Apply, which turns
 * the difference between want_ and held_ into key presses and releases. Menu buttons go through
 * ButtonPresser instead, by name. Follow keeps the tally by comparing the game's state with what
 * it saw the frame before, so the counts come from what happened and not from the keys pressed.
 */
#include "headless/AutoplayBot.h"

#include "defense/SystemLoseGameDefense.h"
#include "enemies/EnemyController.h"
#include "headless/ButtonPresser.h"
#include "hero/IconSkillController.h"
#include "hero/PlayerController.h"
#include "menus/DailyRewardDialog.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "state/GunKind.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace headless {
namespace {

using K = engine::KeyCode;

// The desktop keys of the play controls (README.md, "Controls").
constexpr K kLeft = K::A;
constexpr K kRight = K::D;
constexpr K kAttack = K::J;
constexpr K kGun = K::K;
constexpr K kJump = K::Space;
constexpr K kPotion = K::H;
constexpr std::array<K, 3> kSkills{K::U, K::I, K::O};
constexpr K kSpecial = K::L;

constexpr float kMeleeReach = 1.3f;
constexpr double kJumpEvery = 4.5;
constexpr float kJumpWithin = 3.f;
// Seconds the gun key stays up between two presses, so that each press is a new one for the game.
constexpr double kGunRest = 0.3;
constexpr double kChargeHold = 2.1;
// A charge is let go after this many seconds even if no enemy came into reach.
constexpr double kChargeMost = 4.;
constexpr int kChargeBullets = 10;
constexpr double kSpecialEvery = 7.;
constexpr int kSpecialFull = UIGamePlayController::kSpecialFull;
// A skill is tried with an enemy this near, and waits this long at most for the hero to be free for it.
constexpr float kSkillWithin = 2.6f;
constexpr double kSkillWait = 2.;
constexpr double kPotionEvery = 2.;
constexpr float kHurt = 0.35f;
constexpr int kTapFrames = 2;
constexpr int kTutorialDone = 5;
constexpr double kHandEvery = 1.2;
constexpr int kLastCampaignStage = 159;
// Frames the result dialog gets to pay and save before the bot calls the run over.
constexpr int kDialogFrames = 30;

// Where a gun reaches ahead of the hero and how long a press of it lasts.
struct GunUse {
    // from and to bound the horizontal distance and are both exclusive: the shotgun fires at 1.1
    // but not at 1.0. hold is in seconds.
    float from;
    float to;
    double hold;
};

GunUse UseOf(int gun) {
    switch (gun) {
    case GunKind::kMp5:
        return {1.f, 5.5f, 0.3};
    case GunKind::kShotgun:
        return {1.f, 7.f, 0.2};
    case GunKind::kLaser:
        return {0.8f, 6.3f, 0.3};
    case GunKind::kMegaBuster:
        return {1.5f, 8.f, 0.2};
    case GunKind::kGuitar:
        return {0.5f, 4.7f, 1.2};
    case GunKind::kElectric:
        return {0.3f, 6.f, 1.2};
    case GunKind::kSoccer:
        return {0.3f, 6.6f, 0.6};
    default:
        return {1.f, 8.f, 0.4};
    }
}

// Null for an expired reference, an object without an EnemyController and a dead enemy, so callers
// need only one check.
const EnemyController* Living(const engine::WeakRef<engine::GameObject>& entry) {
    if (!entry) return nullptr;
    const auto* e = entry->GetComponent<EnemyController>();
    return e && !e->isdeath ? e : nullptr;
}

} // namespace

AutoplayBot* AutoplayBot::Running() { return engine::World::Current().FindService<AutoplayBot>(); }

void AutoplayBot::Begin() {
    if (started_) return;
    started_ = true;
    engine::World::Current().AddSystem(
        engine::FramePhase::Input, [this] { Step(); }, engine::Input::kAdvanceOrder - 1);
}

// The guard comes before the flags, so a bot already running is not switched to menu mode. Whether
// the tutorial is to do is noted once here, because GameManager::Tutorial moves on during the run
// and the end condition depends on where it began.
void AutoplayBot::BeginFromMenu() {
    if (started_) return;
    fromMenu_ = true;
    tutorialToDo_ = GameManager::Tutorial < kTutorialDone;
    Begin();
}

// want_ is rebuilt from nothing each frame, so a key stays down only while something asks for it
// again. Apply runs even after done_ is set: with no more wishes the remaining taps run out and
// the held keys are released.
void AutoplayBot::Step() {
    want_.clear();
    if (fromMenu_ && !done_)
        Drive();
    else if (!done_ && ButtonPresser::Current().idle())
        TapHand(); // a stage started on a fresh save plays its tutorial first
    const UIGamePlayController* driver = done_ ? nullptr : engine::FindObjectOfType<UIGamePlayController>();
    if (driver) Follow(*driver);
    Apply();
}

void AutoplayBot::Drive() {
    const std::string& scene = engine::SceneManager::ActiveSceneName();
    // A new scene allows one more round of presses: scenePressed_ keeps Play, the stage or Home
    // from being queued again while the next scene is still to come.
    if (scene != scene_) {
        scene_ = scene;
        sceneFrame_ = engine::Time::frameCount;
        scenePressed_ = false;
    }
    const bool playing = scene == "GamePlay" && engine::FindObjectOfType<UIGamePlayController>();
    // For a run that began with the tutorial undone, this is the end: the tutorial is over and a
    // stage is playing.
    if (tutorialToDo_ && GameManager::Tutorial >= kTutorialDone && playing) {
        done_ = true;
        return;
    }
    ButtonPresser& presser = ButtonPresser::Current();
    // Nothing is queued while earlier presses are still being worked off, so the choices below see
    // the menu after their effect.
    if (!presser.idle()) return;
    // The tutorial hand goes before the ordinary menu buttons.
    if (TapHand() || scenePressed_) return;
    if (scene == "Menu" && ButtonPresser::Reachable("BtnPlay")) {
        presser.Press("BtnPlay");
        scenePressed_ = true;
    } else if (scene == "Shop" && GameManager::Tutorial >= kTutorialDone) {
        // The calendar pops up as the menu starts: take the day's reward, then close it.
        if (engine::Time::frameCount <= sceneFrame_ + 1) return;
        // Returns without setting scenePressed_, so once these presses are done the menu is looked
        // at again, and the stage is chosen when the dialog is gone.
        if (engine::FindObjectOfType<DailyRewardDialog>()) {
            if (ButtonPresser::Reachable("btnReceive")) presser.Press("btnReceive");
            presser.Press("btnClose");
            return;
        }
        // The tens name the planet and the units the stage: 42 presses Planet4, then Stage2. The
        // cap keeps a higher key_stage at 159, which is Planet15 and Stage9.
        const int newest = std::min(GameManager::key_stage, kLastCampaignStage);
        presser.Press("Planet" + std::to_string(newest / 10));
        presser.Press("Stage" + std::to_string(newest % 10));
        scenePressed_ = true;
    }
}

// A tap at 10.0 blocks the next until 11.2. In that time it returns false even though the hand is
// showing, and the caller goes on with its other work.
bool AutoplayBot::TapHand() {
    // The hand closes for a moment after some taps; the bot waits as long between its taps.
    if (!ButtonPresser::Reachable("Tutorial") || engine::Time::timeAsDouble < nextHandTap_) return false;
    ButtonPresser::Current().Press("Tutorial");
    nextHandTap_ = engine::Time::timeAsDouble + kHandEvery;
    return true;
}

void AutoplayBot::Follow(const UIGamePlayController& driver) {
    using G = GameManager;
    // The purse is noted on the first frame a stage is seen, so the gains cover only what changed
    // since then; they turn negative if more was spent than earned.
    if (!runSeen_) {
        runSeen_ = true;
        coinsAtStart_ = G::totalCoin;
        gemsAtStart_ = G::totalGem;
    }
    // Expired references are dropped so the list does not grow with every enemy of a long run. The
    // rest are compared by object, so an enemy listed over many frames counts as one spawn.
    std::erase_if(seen_, [](const auto& ref) { return !ref; });
    for (const auto& entry : G::AllEnemy) {
        if (!entry) continue;
        if (std::none_of(seen_.begin(), seen_.end(), [&](const auto& ref) { return ref.get() == entry.get(); })) {
            seen_.push_back(entry);
            engine::AddSaturating(tally_.spawned, 1);
        }
    }
    // "Black Hole" counts its batches as they start.
    if (lastTurn_ == 0 && driver.countTurnEndless > 0) ++batches_;
    // Stored after the comparison: a batch is counted only on the step from 0 to a positive value,
    // not on each frame the counter stays above 0.
    lastTurn_ = driver.countTurnEndless;
    // Each mode counts its waves its own way. In defense the table's start value is subtracted:
    // with a start of 10, a countWave of 12 gives 3 waves, and anything below the start gives 0.
    if (G::isDefense)
        // The driver holds the stage inside its table when the run starts.
        tally_.waves = std::max(0, driver.countWave + 1 - driver.numberWave[static_cast<std::size_t>(G::stageDefense)]);
    else if (driver.crrStage < UIGamePlayController::kCampaignStages)
        tally_.waves = driver.countWave;
    else if (driver.crrStage >= UIGamePlayController::kEndlessStage)
        tally_.waves = batches_;
    else
        tally_.waves = tally_.spawned > 0 ? 1 : 0;
    tally_.killed = driver.countKill;
    tally_.coinsGained = engine::SaturatingSub(G::totalCoin, coinsAtStart_);
    tally_.gemsGained = engine::SaturatingSub(G::totalGem, gemsAtStart_);

    if (driver.checkWin || driver.checkLose) {
        tally_.result = driver.checkWin ? "win" : "lose";
        const bool dialog = engine::FindObjectOfType<SystemWinController>() ||
                            engine::FindObjectOfType<SystemLoseController>() ||
                            engine::FindObjectOfType<SystemLoseGameDefense>();
        // The counter moves only on frames that show a result dialog, so the bot goes on from the
        // 30th such frame. Until then it returns before the fight code and asks for no new keys.
        if (!dialog || ++dialogFrames_ < kDialogFrames) return;
        // A run with the tutorial still to do is not over with one stage: it goes home once, and
        // Drive carries on from there.
        if (!fromMenu_ || !tutorialToDo_) {
            done_ = true;
        } else if (!scenePressed_ && ButtonPresser::Current().idle()) {
            ButtonPresser::Current().Press("BtnHome");
            scenePressed_ = true;
        }
        return;
    }
    if (G::isDefense)
        for (const engine::KeyCode key : defense_.Step(driver, engine::Time::timeAsDouble))
            Tap(key);
    // The counters run before the death check, so bullets and skills spent up to the hero's death
    // are still tallied.
    if (const auto* hero = driver.Player ? driver.Player->GetComponent<PlayerController>() : nullptr) {
        CountShots(*hero);
        CountSkills(*hero);
        CountSpecials();
        if (!hero->isDeath) Fight(*hero);
    }
}

// Picks the living enemy with the smallest horizontal distance; height plays no part, and of two
// equally near the first listed wins. The order of the steps below matters: the gun comes first
// and can claim the whole frame, and the skills come last because they take back the attack key.
void AutoplayBot::Fight(const PlayerController& hero) {
    const double now = engine::Time::timeAsDouble;
    const float x = hero.transform()->position().x;
    const EnemyController* nearest = nullptr;
    float best = 0.f;
    for (const auto& entry : GameManager::AllEnemy) {
        const EnemyController* e = Living(entry);
        if (!e) continue;
        const float d = std::fabs(e->transform()->position().x - x);
        if (!nearest || d < best) {
            nearest = e;
            best = d;
        }
    }
    // Compares HealthMaxPlayer with 0.35 of currentHealth: with 200 there, a potion is tapped
    // below 70, at most once in 2 seconds. It stands before the enemy check, so the hero also
    // drinks with nobody around.
    if (hero.HealthMaxPlayer < kHurt * hero.currentHealth && now >= nextPotion_) {
        Tap(kPotion);
        nextPotion_ = now + kPotionEvery;
    }
    // Drops a burst or charge in progress. The gun key is then no longer in want_, and Apply lets
    // it go this frame.
    if (!nearest) {
        gunUntil_ = 0.;
        charging_ = false;
        return;
    }
    const bool right = nearest->transform()->position().x > x;
    // While the gun key is held the hero neither walks nor strikes. The enemy is ahead when its
    // side matches the way the hero faces.
    if (Shoot(hero, best, right == hero.isright, now)) return;
    if (hero.isMachine) {
        // The machine gun keeps the hero rooted until the attack button.
        Tap(kAttack);
        return;
    }
    if (best > kMeleeReach) {
        want_.insert(right ? kRight : kLeft);
    } else {
        // Close enough: turn to it if need be, and strike.
        if (right != hero.isright) Tap(right ? kRight : kLeft);
        want_.insert(kAttack);
    }
    if (now >= nextJump_ && best < kJumpWithin) {
        Tap(kJump);
        nextJump_ = now + kJumpEvery;
    }
    if (now >= nextSpecial_ && best <= kMeleeReach * 2.f && GameManager::ExpSpecial >= kSpecialFull &&
        !GameManager::isZodiac) {
        Tap(kSpecial);
        nextSpecial_ = now + kSpecialEvery;
    }
    if (best <= kSkillWithin) UseSkills(hero, now);
}

// Works over several frames: a button is chosen and kept in skill_, then pressed once the hero is
// free.
void AutoplayBot::UseSkills(const PlayerController& hero, double now) {
    if (skill_ < 0) {
        // The search starts after the button chosen last, so one that is often ready does not
        // crowd out the others: with nextButton_ at 2 the order is 2, 0, 1.
        for (int i = 0; i < static_cast<int>(kSkills.size()); ++i) {
            const int button = (nextButton_ + i) % static_cast<int>(kSkills.size());
            if (!Ready(hero, button)) continue;
            skill_ = button;
            skillUntil_ = now + kSkillWait;
            nextButton_ = (button + 1) % static_cast<int>(kSkills.size());
            break;
        }
    }
    if (skill_ < 0) return;
    // Stop striking so the hero comes free for the skill, then press its button once.
    want_.erase(kAttack);
    const bool free =
        !(hero.isAttack || hero.isSkill1 || hero.isSkill2 || hero.isSkill3 || hero.isJump || hero.isNga || hero.isSwap);
    if (free) Tap(kSkills[static_cast<std::size_t>(skill_)]);
    // After the wait the choice is given up without a press, so the hero can strike again even if
    // he never came free.
    if (free || now >= skillUntil_) skill_ = -1;
}

bool AutoplayBot::Ready(const PlayerController& hero, int button) {
    return IconSkillController::Tappable(hero.allSkill[static_cast<std::size_t>(button)].get());
}

// Counts the moment isZodiac turns on, not the frames it stays on, so one power counts once.
void AutoplayBot::CountSpecials() {
    if (GameManager::isZodiac && !zodiacOn_) engine::AddSaturating(tally_.specialsUsed, 1);
    zodiacOn_ = GameManager::isZodiac;
}

// The same for each of the three skills on its own: one that lasts 40 frames adds 1.
void AutoplayBot::CountSkills(const PlayerController& hero) {
    const std::array<bool, 3> now{hero.isSkill1, hero.isSkill2, hero.isSkill3};
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] && !skillsOn_[i]) engine::AddSaturating(tally_.skillsUsed, 1);
    skillsOn_ = now;
}

// Returns true while the gun key is to stay down. There are three states: charging, a timed press
// up to gunUntil_, and at rest until nextGun_. Only at rest are the magazine and the reach
// checked, so a press once begun runs its full time even if the enemy steps out of reach.
bool AutoplayBot::Shoot(const PlayerController& hero, float distance, bool ahead, double now) {
    const GunUse use = UseOf(hero.idGun);
    const bool inReach = ahead && distance > use.from && distance < use.to;
    if (charging_) {
        // Let go once the charge is full and an enemy stands ahead, or when it has been held long enough.
        const bool full = hero.crrTime >= static_cast<float>(kChargeHold - 0.1);
        // Letting go means leaving kGun out of want_. Returning false lets the rest of the fight
        // go on in the same frame.
        if ((full && inReach) || now >= gunUntil_) {
            charging_ = false;
            gunUntil_ = 0.;
            nextGun_ = now + kGunRest;
            return false;
        }
        want_.insert(kGun);
        return true;
    }
    if (now < gunUntil_) {
        want_.insert(kGun);
        return true;
    }
    if (now < nextGun_ || hero.countBullet < 1 || !inReach) return false;
    // With fewer than 10 bullets the charge gun falls through to a short press like the other
    // guns.
    if (hero.idGun == GunKind::kMegaBuster && hero.countBullet >= kChargeBullets) {
        charging_ = true;
        gunUntil_ = now + kChargeMost;
    } else {
        gunUntil_ = now + use.hold;
    }
    // An MP5 press begun at 10.0 is held to 10.3 and the next may begin at 10.6. For a charge this
    // is only provisional: letting go sets the time anew.
    nextGun_ = gunUntil_ + kGunRest;
    want_.insert(kGun);
    return true;
}

// Only a drop in the magazine counts: 30 to 27 adds 3, while a refill just moves the baseline. The
// initial -1 keeps the first reading from counting.
void AutoplayBot::CountShots(const PlayerController& hero) {
    if (lastBullets_ >= 0 && hero.countBullet < lastBullets_) tally_.gunShots += lastBullets_ - hero.countBullet;
    lastBullets_ = hero.countBullet;
}

// A key already being tapped is left as it is, so repeated calls cannot stretch a tap into a hold.
void AutoplayBot::Tap(engine::KeyCode key) {
    if (!taps_.contains(key)) taps_[key] = kTapFrames;
}

void AutoplayBot::Apply() {
    // A tap made this frame is held now and in the next frame, then removed in the third. As Tap
    // ignores the key until it is removed, there is a frame with the key up between two taps,
    // unless want_ asks for it by another way.
    for (auto it = taps_.begin(); it != taps_.end();) {
        if (it->second-- > 0) {
            want_.insert(it->first);
            ++it;
        } else {
            it = taps_.erase(it);
        }
    }
    // held_ lists only keys this bot pressed, so others are not released here. Each key gets one
    // press and one release, however many frames it is wanted.
    for (auto it = held_.begin(); it != held_.end();) {
        if (!want_.contains(*it)) {
            engine::Input::ReleaseKey(*it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (K key : want_)
        if (held_.insert(key).second) engine::Input::PressKey(key);
}

void StartAutoplay(bool fromMenu) {
    AutoplayBot& bot = engine::World::Current().Service<AutoplayBot>();
    if (fromMenu)
        bot.BeginFromMenu();
    else
        bot.Begin();
}

// Also false when autoplay was never started.
bool AutoplayDone() {
    const AutoplayBot* bot = AutoplayBot::Running();
    return bot && bot->done();
}

} // namespace headless
