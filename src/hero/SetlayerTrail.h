#pragma once
// SetlayerTrail, the design's spelling; see docs/GLOSSARY.md.
// Puts the trail of its object on a sorting layer and order when it starts.
#include "platform/core/Behaviour.h"

#include <string>

class SetlayerTrail : public engine::Behaviour {
  public:
    std::string nameLayer; // template
    int Orderlayer = 0;    // template

    void Start() override;
};
