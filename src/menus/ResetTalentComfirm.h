#pragma once
// ResetTalentComfirm (for Confirm), the design's spelling; see docs/GLOSSARY.md.
// The talent reset's confirmation: confirming resets through the window, either way the dialog goes.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

class SkillTreeController;

class ResetTalentComfirm : public engine::Behaviour {
  public:
    engine::WeakRef<SkillTreeController> skillTreeController; // the window that opened it

    void ComfirmReset();
    void Cancel();
};
