#include "menus/ResetTalentComfirm.h"

#include "menus/MenuSound.h"
#include "menus/SkillTreeController.h"
#include "platform/core/InstantiateDestroy.h"

void ResetTalentComfirm::ComfirmReset() {
    menus::ButtonSound();
    if (skillTreeController) skillTreeController->ComfirmReset();
    engine::Destroy(gameObject());
}

void ResetTalentComfirm::Cancel() {
    menus::ButtonSound();
    engine::Destroy(gameObject());
}
