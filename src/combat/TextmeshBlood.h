#pragma once
// TextmeshBlood is a floating number, not blood; see docs/GLOSSARY.md.
// A floating number (damage, coins) or word ("Miss"): shown when the object starts, it pulses,
// rises and destroys itself, all within 2 s.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class TextMesh;
}

class TextmeshBlood : public engine::Behaviour {
  public:
    int type = 0;  // template: 0 the number, 1 "+ " and the number, any other the template's own text
    int blood = 0; // set by the creator right after creating the object
    engine::WeakRef<engine::TextMesh> textmeshblood; // template

    void Start() override;
    void CompleteTween();
    void DestroyObject();
};
