#pragma once
// Puts the text of its object on a sorting layer and order when it starts.
#include "platform/core/Behaviour.h"

#include <string>

class SetLayerTextMesh : public engine::Behaviour {
  public:
    std::string layer; // template
    int order = 0;     // template

    void Start() override;
};
