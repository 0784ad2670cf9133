#pragma once
// A marker that blinks while it is shown: visible 0.5 s, hidden 0.25 s, in turn; shown again, it starts visible.
#include "platform/core/Behaviour.h"

class PointRedController : public engine::Behaviour {
  public:
    static constexpr float kShown = 0.5f;
    static constexpr float kHidden = 0.25f;

    engine::Coroutine blink;

    void OnEnable() override;
    void OnDisable() override;
    void Alo();

  private:
    engine::Routine NhapNhay();
    void SetAlpha(float alpha);
};
