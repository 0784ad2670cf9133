/*
 * Blinks a sprite with a loop in two halves: NhapNhay shows it, waits, hides it and invokes Alo,
 * which starts NhapNhay again.
 */
#include "play/PointRedController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

void PointRedController::OnEnable() { blink = StartCoroutine(NhapNhay(), "NhapNhay"); }

void PointRedController::OnDisable() {
    // Either half may be pending, so both are stopped.
    CancelInvoke("Alo");
    StopCoroutine("NhapNhay");
}

void PointRedController::Alo() { blink = StartCoroutine(NhapNhay(), "NhapNhay"); }

void PointRedController::SetAlpha(float alpha) {
    if (auto* sprite = GetComponent<engine::Sprite>()) sprite->SetColor({1.f, 1.f, 1.f, alpha});
}

engine::Routine PointRedController::NhapNhay() {
    SetAlpha(1.f);
    co_await engine::Wait(kShown);
    SetAlpha(0.f);
    Invoke("Alo", kHidden, [this] { Alo(); });
}
