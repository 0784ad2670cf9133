/*
 * Holds an item within the horizontal range that CoinDrop sets, blinks it near its end and removes
 * it. Start schedules both the destruction and the first ItemSapMat; ItemSapMat then re-arms
 * itself and starts one ItemNhapNhay per period until the object goes.
 */
#include "play/DestroyItemController.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"
#include "play/CoinDrop.h"

void DestroyItemController::Start() {
    sprite_ = GetComponent<engine::Sprite>();
    if (!sprite_) engine::Log::Warn("DestroyItemController: \"{}\" has no sprite to blink", gameObject()->name());
    engine::Destroy(gameObject(), kLifetime);
    Invoke("ItemSapMat", kBlinkFrom, [this] { ItemSapMat(); });
}

void DestroyItemController::Update() {
    engine::Vector3 p = transform()->position();
    const float clamped = engine::Mathf::Clamp(p.x, CoinDrop::kMinX, CoinDrop::kMaxX);
    if (clamped == p.x) return;
    p.x = clamped;
    transform()->SetPosition(p);
}

void DestroyItemController::ItemSapMat() {
    StartCoroutine(ItemNhapNhay(), "ItemNhapNhay");
    Invoke("ItemSapMat", kBlinkPeriod, [this] { ItemSapMat(); });
}

engine::Routine DestroyItemController::ItemNhapNhay() {
    if (sprite_) sprite_->SetColor({1.f, 1.f, 1.f, kBlinkAlpha});
    // The wait has to stay shorter than kBlinkPeriod, 0.2 s against 0.5 s, or blinks would
    // overlap.
    co_await engine::Wait(kBlinkLength);
    if (sprite_) sprite_->SetColor(engine::Color::white());
}
