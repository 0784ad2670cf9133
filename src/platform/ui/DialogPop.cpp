/*
 * Scales a dialog's board with tweens, both ways through one helper. Opening goes from the small
 * scale to 1; closing starts from the scale the board has by then, and its completion runs `then`
 * and destroys the dialog. Killing the closing tween without completing it skips both.
 */
#include "platform/ui/DialogPop.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {

TweenHandle ScaleBoard(Transform* board, const PopStyle& style, float to, Ease ease) {
    return Tween::Scale(board, to, style.duration).SetEase(ease).SetUnscaled(style.unscaled);
}

} // namespace

TweenHandle DialogPop::PopIn(Transform* board, const PopStyle& style) {
    if (!board) {
        Log::Warn("dialog pop-in without a board; nothing pops");
        return {};
    }
    // Set now because the tween first moves the board in a later frame; until then it would show
    // at its old scale.
    board->SetLocalScale(Vector3::one() * style.smallScale);
    return ScaleBoard(board, style, 1.f, style.openEase);
}

TweenHandle DialogPop::PopOut(Transform* board, const PopStyle& style, std::function<void()> then, GameObject* dialog) {
    if (!board) {
        Log::Warn("dialog pop-out without a board; nothing closes");
        return {};
    }
    WeakRef<GameObject> target(dialog ? dialog : &board->gameObject());
    return ScaleBoard(board, style, style.smallScale, style.closeEase).OnComplete([target, then = std::move(then)] {
        if (!target) return;
        if (then) then();
        if (GameObject* go = target.get()) Destroy(go); // `then` may have destroyed it already
    });
}

} // namespace engine
