#pragma once
// A localised interface text: shows the term on its object's text mesh in the current language, and again
// whenever the language changes; a text of its own after it (a wave's number) stays as it is.
#include "platform/core/Behaviour.h"

#include <string>

class LanguageController : public engine::Behaviour {
  public:
    std::string term;  // scene
    std::string after; // scene: shown after the term, a space between; empty: the term alone

    void Start() override;
    void Update() override;

  private:
    void Show();
    std::string shownIn_;
};
