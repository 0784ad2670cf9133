#pragma once
// Vacham (Vietnamese "va chạm", collision): a contact damage zone; see docs/GLOSSARY.md.
// A zone that hurts the enemies that come into it: each entry of an enemy's hit box (its body or its shield) is
// one direct skill hit of `damage`; staying inside does nothing more. Something tagged as an enemy that is none is
// passed by.
#include "platform/core/Behaviour.h"

namespace engine {
class Collider2D;
}

class Vacham : public engine::Behaviour {
  public:
    int damage = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    bool loggedStranger_ = false;
};
