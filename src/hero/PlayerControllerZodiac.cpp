// The special button: once fifty kills have filled the gauge it spends it on the chosen sign's power. The gauge
// stays still while a power runs.
#include "hero/PlayerController.h"

#include "hero/ZodiacPowers.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"

void PlayerController::OnclickSpecial() {
    const int sign = GameManager::idZodiac;
    if (!ZodiacPowers::IsSign(sign)) {
        // Spending the gauge on no power would mark one as running for the rest of the run.
        engine::Log::Error("hero: no zodiac sign {} (0 to 3); the special does nothing", sign);
        return;
    }
    GameManager::ExpSpecial = 0;
    SpecialGaugeChanged.Invoke(*this);
    GameManager::isZodiac = true;
    ZodiacPowers::Release(*this, sign);
}

void PlayerController::EndShield() { ZodiacPowers::EndShield(*this); }
