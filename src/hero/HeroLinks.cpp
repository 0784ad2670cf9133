/*
 * Holds four replaceable callbacks through which the hero reaches code it does not depend on. Each
 * has a setter, a caller that forwards to it when it is set, and a flag that limits the error for
 * a missing link to one message.
 */
#include "hero/HeroLinks.h"

#include "platform/core/Log.h"

// All of this state is per thread, so a link has to be set on the same thread that later calls it.
thread_local HeroLinks::CoinValueFn HeroLinks::coinValue_;
thread_local HeroLinks::LoseFn HeroLinks::lose_;
thread_local bool HeroLinks::loggedCoin_ = false;
thread_local bool HeroLinks::loggedLose_ = false;
thread_local HeroLinks::StartStage1Fn HeroLinks::startStage1_;
thread_local bool HeroLinks::loggedStartStage1_ = false;
thread_local HeroLinks::SpecialGaugeFn HeroLinks::specialGauge_;
thread_local bool HeroLinks::loggedSpecialGauge_ = false;

void HeroLinks::SetCoinValue(CoinValueFn fn) {
    coinValue_ = std::move(fn);
    // Setting a link rearms its message, so passing an empty function removes the link and the
    // next call reports it once more.
    loggedCoin_ = false;
}

void HeroLinks::SetLose(LoseFn fn) {
    lose_ = std::move(fn);
    loggedLose_ = false;
}

// Gives no value both when the link is missing and when the link itself finds no coin, so callers
// have to handle the empty result.
std::optional<int> HeroLinks::CoinValue(const engine::GameObject& coin) {
    if (coinValue_) return coinValue_(coin);
    if (!loggedCoin_) engine::Log::Error("hero: no coin link is set; coins are worth nothing");
    loggedCoin_ = true;
    return std::nullopt;
}

void HeroLinks::Lose(PlayerController& hero) {
    if (lose_) {
        lose_(hero);
        return;
    }
    if (!loggedLose_) engine::Log::Error("hero: no link to the end of the run is set; a death loses nothing");
    loggedLose_ = true;
}

void HeroLinks::SetStartStage1(StartStage1Fn fn) {
    startStage1_ = std::move(fn);
    loggedStartStage1_ = false;
}

void HeroLinks::StartStage1(PlayerController& hero) {
    if (startStage1_) {
        startStage1_(hero);
        return;
    }
    if (!loggedStartStage1_) engine::Log::Error("hero: no link to the first tutorial stage is set; nothing starts");
    loggedStartStage1_ = true;
}

void HeroLinks::SetSpecialGauge(SpecialGaugeFn fn) {
    specialGauge_ = std::move(fn);
    loggedSpecialGauge_ = false;
}

void HeroLinks::SpecialGauge(PlayerController& hero) {
    if (specialGauge_) {
        specialGauge_(hero);
        return;
    }
    if (!loggedSpecialGauge_) engine::Log::Error("hero: no link to the zodiac gauge is set; it is not redrawn");
    loggedSpecialGauge_ = true;
}
