#pragma once
// The close of a menu window whose board pops: the close button's tap area goes off, the board shrinks in 0.5 s
// (back-in) and the window is destroyed; a window without a board goes at once.
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/DialogPop.h"

namespace engine {
class UiHitBox;
}

namespace MenuWindow {

inline constexpr engine::PopStyle kBoard{0.5f, engine::Ease::OutBack, engine::Ease::InBack, false, 0.1f};

void Close(const engine::WeakRef<engine::GameObject>& board, const engine::WeakRef<engine::UiHitBox>& btnclose,
           engine::GameObject& window);

} // namespace MenuWindow
