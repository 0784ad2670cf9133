#pragma once
// The dialogs' pop-in and pop-out: a board scales up from small to 1 when a dialog opens, and down to
// small when it closes, after which the dialog is destroyed. One style serves both ways.
//   DialogPop::PopIn(board);                            0 to 1 in 0.5 s, overshooting a little (back-out)
//   DialogPop::PopOut(board, {}, [this] { Delete(); }); 1 to 0 in 0.5 s (back-in), then destroyed
//   DialogPop::PopOut(board, DialogPop::kPause);        the pause dialog: 0.25 s, linear, on real time
//   DialogPop::PopIn(board, {.smallScale = 0.1f});      from 0.1
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

namespace engine {

class GameObject;
class Transform;

struct PopStyle {
    float duration = 0.5f;
    Ease openEase = Ease::OutBack;
    Ease closeEase = Ease::InBack;
    bool unscaled = false;  // on real time, for a dialog shown while the game stands still
    float smallScale = 0.f; // where a pop-in starts and a pop-out ends
};

class DialogPop {
  public:
    static constexpr PopStyle kDialog{};
    static constexpr PopStyle kPause{0.25f, Ease::Linear, Ease::Linear, true, 0.f};

    // Sets the board's scale to the small scale and tweens it to 1.
    static TweenHandle PopIn(Transform* board, const PopStyle& style = kDialog);
    // Tweens the board's scale to the small scale; at the end runs `then` and destroys the dialog (the
    // board's own object when none is given). A dialog destroyed before that just goes, `then` unheard.
    static TweenHandle PopOut(Transform* board, const PopStyle& style = kDialog, std::function<void()> then = {},
                              GameObject* dialog = nullptr);
};

} // namespace engine
