#include "platform/ui/UiPicker.h"

#include "platform/core/GameObject.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/World.h"
#include "platform/ui/UiHitBox.h"

namespace engine {

UiHitBox* UiPicker::Pick(Vector2 screen, uint32_t layerMask) {
    // Through the same mapping the renderer draws with, so a box is tapped where it is seen.
    const Vector2 uiPoint = ScreenSpace::Of(DrawSpace::Ui).FromScreen(screen);
    const Vector2 worldPoint = ScreenSpace::Of(DrawSpace::World).FromScreen(screen);

    UiHitBox* best = nullptr;
    bool bestUi = false;
    int bestOrder = 0;
    for (UiHitBox* box : FindObjectsOfType<UiHitBox>()) {
        if (!box->isActiveAndEnabled()) continue;
        const int layer = box->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        const bool ui = box->space() == DrawSpace::Ui;
        if (!box->Contains(ui ? uiPoint : worldPoint)) continue;
        const int order = box->sortingOrder();
        // Later boxes win ties: they draw later, on top.
        if (!best || ui > bestUi || (ui == bestUi && order >= bestOrder)) {
            best = box;
            bestUi = ui;
            bestOrder = order;
        }
    }
    return best;
}

} // namespace engine
