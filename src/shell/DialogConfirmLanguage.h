#pragma once
// Confirms the chosen language: applies it, stores it, saves everything and reloads the map through its
// loading screen so that every text is drawn anew.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/TextMesh.h"

#include <string>

class DialogConfirmLanguage : public engine::Behaviour {
  public:
    std::string lang;                          // the language waiting for confirmation
    engine::WeakRef<engine::TextMesh> txtLang; // scene: shows the waiting language by its own name

    void OnEnable() override;
    void ChangeLanguage();
    void CancelChange();
};
