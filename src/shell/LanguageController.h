#pragma once
// A localised interface text: shows the term on its object's text mesh in the current language, and again
// whenever the language changes.
#include "platform/core/Behaviour.h"

#include <string>

class LanguageController : public engine::Behaviour {
  public:
    std::string term; // scene

    void Start() override;
    void Update() override;

  private:
    void Show();
    std::string shownIn_;
};
