#pragma once
// The desktop advert on screen: a full-screen panel over the game that takes every tap, with a countdown in
// real time (the game may be paused under it) and a close button in the top right corner (Escape too).
#include "platform/core/Behaviour.h"
#include "platform/core/Canvas.h"
#include "platform/services/AdProvider.h"

#include <memory>

namespace engine {

class OverlayAdProvider;

class AdOverlay : public Behaviour, public Drawable {
  public:
    static constexpr int kSortingOrder = 1 << 20;

    AdOverlay(std::weak_ptr<OverlayAdProvider> provider, AdCompletion completion, float seconds);

    void Awake() override;
    void Update() override;
    void Draw(Canvas& canvas) override;
    DrawSpace drawSpace() const override { return DrawSpace::Ui; }
    int sortingOrder() const override { return kSortingOrder; }

    float remaining() const { return remaining_; }
    // Skips the advert: it goes without a completion.
    void Close();

  private:
    std::weak_ptr<OverlayAdProvider> provider_;
    AdCompletion completion_;
    float remaining_;
    bool closed_ = false;
};

} // namespace engine
