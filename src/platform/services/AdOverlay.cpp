/*
 * Covers the UI with an advert that counts down and reports to its provider when the time is up.
 * Awake places the hit boxes, Draw paints the matching picture, and Update runs the countdown.
 * Escape or the close button ends it early, without the provider being told. closed_ marks either
 * ending, so only the first one counts.
 */
#include "platform/services/AdOverlay.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/OverlayAdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The UI space as the UI camera frames it, else one unit per pixel around the centre.
struct UiFrame {
    Vector2 center;
    Vector2 half;

    static UiFrame Now() {
        if (const Camera* ui = Camera::ui()) return {ui->center(), {ui->halfWidth(), ui->halfHeight()}};
        return {{}, {Screen::width / 2.f, Screen::height / 2.f}};
    }
    // A fraction of the screen height, in UI units.
    float Units(float fraction) const { return fraction * 2.f * half.y; }
    // With half at 640 by 360, the button's centre is offset by (568, 302.4) and its size is 115.2
    // by 64.8, which leaves it wholly inside the frame.
    Vector2 closeOffset() const { return {half.x - Units(0.1f), half.y - Units(0.08f)}; }
    Vector2 closeSize() const { return {Units(0.16f), Units(0.09f)}; }
};

} // namespace

AdOverlay::AdOverlay(std::weak_ptr<OverlayAdProvider> provider, AdCompletion completion, float seconds)
    : provider_(std::move(provider)), completion_(std::move(completion)), remaining_(seconds) {}

void AdOverlay::Awake() {
    const UiFrame frame = UiFrame::Now();
    transform()->SetPosition(frame.center);
    gameObject()->AddComponent<UiHitBox>(frame.half * 2.f);
    GameObject* close = GameObject::Create("Close", transform());
    close->transform().SetLocalPosition(frame.closeOffset());
    // Sorted one above kSortingOrder because this box lies within the one that spans the whole
    // frame.
    close->AddComponent<UiHitBox>(frame.closeSize())->SetSortingOrder(kSortingOrder + 1);
    close->AddComponent<Button>()->AddOnClick([this] { Close(); }, this);
}

void AdOverlay::Close() {
    // Set before Destroy, so an Update that still follows returns at once and cannot report the
    // advert as watched.
    closed_ = true;
    Destroy(gameObject());
}

void AdOverlay::Update() {
    if (closed_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Close();
        return;
    }
    remaining_ -= Time::unscaledDeltaTime;
    if (remaining_ > 0.f) return;
    closed_ = true;
    // The overlay does not keep the provider alive; if it is gone, the overlay still closes, but
    // completion_ is not passed on.
    if (auto provider = provider_.lock()) provider->Watched(completion_);
    Destroy(gameObject());
}

void AdOverlay::Draw(Canvas& canvas) {
    const UiFrame frame = UiFrame::Now();
    canvas.FillRect(DrawSpace::Ui, frame.center, frame.half * 2.f, 0.f, {0.05f, 0.05f, 0.1f, 0.92f});
    canvas.FillRect(DrawSpace::Ui, frame.center, {frame.Units(1.1f), frame.Units(0.5f)}, 0.f, {0.2f, 0.35f, 0.6f, 1.f});
    canvas.Text(DrawSpace::Ui, frame.center + Vector2{0.f, frame.Units(0.08f)}, "Advert", frame.Units(0.09f),
                Color::white(), TextAlign::Center);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.f)));
    canvas.Text(DrawSpace::Ui, frame.center - Vector2{0.f, frame.Units(0.08f)},
                "Reward in " + std::to_string(seconds) + " s", frame.Units(0.05f), Color::white(), TextAlign::Center);
    const Vector2 close = frame.center + frame.closeOffset();
    canvas.FillRect(DrawSpace::Ui, close, frame.closeSize(), 0.f, {0.6f, 0.15f, 0.15f, 1.f});
    canvas.Text(DrawSpace::Ui, close, "Close", frame.Units(0.04f), Color::white(), TextAlign::Center);
}

} // namespace engine
