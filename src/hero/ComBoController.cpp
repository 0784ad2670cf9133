/*
 * Counts hits into a combo and turns the count into a bonus tier. Each hit enters through
 * ComBoIncrease, which updates the display, publishes the tier in GameManager::numberDmgCombo and
 * restarts a single timer. When that timer runs out, End clears count and tier and switches the
 * object off, so a caller must switch it on before the next hit, as HeroCombat::InstanceCombo
 * does.
 */
#include "hero/ComBoController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <string>

namespace {

const char* const kBonusTexts[4] = {"5%", "10%", "15%", "20%"};

} // namespace

void ComBoController::Start() {
    if (!textMeshNumberCombo) engine::Log::Error("ComBoController: no textMeshNumberCombo; the count is not shown");
    if (!textMeshIncreaseDmg) engine::Log::Error("ComBoController: no textMeshIncreaseDmg; the bonus is not shown");
}

void ComBoController::ComBoIncrease() {
    ++numberCombo;
    if (!isRun && textMeshNumberCombo) {
        // A pulse runs to its end before the next one; hits meanwhile only change the count.
        engine::Tween::Scale(textMeshNumberCombo->transform(), 1.4f, 0.2f)
            .SetEase(engine::Ease::OutBounce)
            .SetLoops(2, engine::LoopType::Yoyo)
            .OnComplete([this] { EndRun(); });
        isRun = true;
    }
    if (numberCombo > 10 && textMeshIncreaseDmg) textMeshIncreaseDmg->gameObject()->SetActive(true);
    SettextIncrease();
    if (textMeshNumberCombo) textMeshNumberCombo->SetText(std::to_string(numberCombo));
    // The older timer has to go first, or it would end the combo counted from an earlier hit.
    CancelInvoke("End");
    Invoke("End", kComboTime, [this] { End(); });
}

void ComBoController::SettextIncrease() {
    int tier = 0;
    // The tier is the number of thresholds reached: 49 hits pass 10 but not 50, so tier 1 and
    // "5%"; the 50th gives tier 2 and "10%".
    while (tier < 4 && numberCombo >= kTierHits[tier])
        ++tier;
    if (tier > 0 && textMeshIncreaseDmg) textMeshIncreaseDmg->SetText(kBonusTexts[tier - 1]);
    GameManager::numberDmgCombo = tier;
}

void ComBoController::EndRun() { isRun = false; }

void ComBoController::End() {
    numberCombo = 0;
    GameManager::numberDmgCombo = 0;
    if (textMeshIncreaseDmg) textMeshIncreaseDmg->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}
