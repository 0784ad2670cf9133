/*
 * Both buttons click and destroy the dialog; confirming first runs the talent window's own reset,
 * skipped if that window is gone.
 */
#include "menus/ResetTalentComfirm.h"

#include "menus/SkillTreeController.h"
#include "platform/core/InstantiateDestroy.h"
#include "shell/ButtonSounds.h"

void ResetTalentComfirm::ComfirmReset() {
    ButtonSound();
    if (skillTreeController) skillTreeController->ComfirmReset();
    engine::Destroy(gameObject());
}

void ResetTalentComfirm::Cancel() {
    ButtonSound();
    engine::Destroy(gameObject());
}
