#pragma once
// Marks a dialog that takes the keys: while it is shown, the desktop keys click only the buttons inside it, and
// of several shown dialogs the last one shown takes them. The fighter behind it takes none.
#include "platform/core/Behaviour.h"

class DialogKeys : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    // Whether a key may click a button on OBJECT: no dialog takes the keys, or the one that does holds it.
    static bool Reaches(const engine::GameObject& object);
    // The shown dialog that takes the keys now, or none.
    static engine::GameObject* Top();
};
