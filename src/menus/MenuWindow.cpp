/*
 * Closes a menu window, switching the tap area off first so that a second tap cannot start another
 * close during the shrink.
 */
#include "menus/MenuWindow.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/ui/UiHitBox.h"

void MenuWindow::Close(const engine::WeakRef<engine::GameObject>& board,
                       const engine::WeakRef<engine::UiHitBox>& btnclose, engine::GameObject& window) {
    if (btnclose) btnclose->SetEnabled(false);
    if (board)
        engine::DialogPop::PopOut(&board->transform(), kBoard, {}, &window);
    else
        engine::Destroy(&window);
}
