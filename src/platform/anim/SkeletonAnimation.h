#pragma once
// A skeleton on an object: its pose (skeleton), its animation tracks (state) and its speed. The
// animation phase of every frame advances it by the game's delta time times `timeScale` (times each
// entry's own scale), firing the state's callbacks. It draws itself as a simple figure: a body, a
// head, the weapon slot's attachment as a line, the name of track 0's animation beside it.
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Canvas.h"

#include <string>

namespace engine {

class SkeletonAnimation : public Behaviour, public Drawable {
  public:
    SkeletonAnimation();
    // Initializes at once with the named skeleton.
    explicit SkeletonAnimation(const std::string& dataName);

    // Takes the named skeleton from this world's registry: slots to their start, tracks emptied
    // without callbacks. An unknown name is logged and leaves the component as it was (false).
    bool Initialize(const std::string& dataName);
    bool valid() const { return skeleton.data() != nullptr; }
    const std::string& dataName() const;

    // The animation current on track 0 (a completed one-shot stays current); empty when none.
    const std::string& AnimationName() const { return state.CurrentName(0); }

    // One frame's advance by `deltaTime` seconds of game time; the animation system calls it.
    void Advance(float deltaTime);

    void Awake() override;
    void Draw(Canvas& canvas) override;
    int sortingOrder() const override { return sorting; }
    DrawSpace drawSpace() const override { return space; }

    Skeleton skeleton;
    AnimationState state;
    float timeScale = 1.f; // negative counts as 0
    bool visible = true;   // off while a ragdoll stands in for the figure
    int sorting = 0;
    DrawSpace space = DrawSpace::World; // the interface's space for figures shown on a menu

  private:
    void DrawFigure(Canvas& canvas, Vector2 shift, float alpha) const;
};

} // namespace engine
