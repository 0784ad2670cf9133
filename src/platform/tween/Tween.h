#pragma once
// Tweens of this world, by what they animate. Each call starts a tween and returns its handle for
// settings and control; see TweenHandle.h for the chain and TweenService.h for when tweens run.
// Durations are seconds (or a speed after SetSpeedBased). A tween on a transform or a component
// belongs to its GameObject: when that object is destroyed the tween is dropped without callbacks,
// and KillTweensOf(object) stops it. Tweens keep running on an inactive object.
// Bad arguments (no target, a negative duration) are logged and give a handle to nothing.
#include "platform/core/Vec.h"
#include "platform/tween/ITintable.h"
#include "platform/tween/PathTweener.h"
#include "platform/tween/RotateTweener.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

class Tween {
  public:
    // World position; the X and Y forms leave the other coordinates to whatever else moves them.
    static TweenHandle Move(Transform* transform, Vector3 to, float duration);
    static TweenHandle MoveX(Transform* transform, float x, float duration);
    static TweenHandle MoveY(Transform* transform, float y, float duration);
    // Position local to the parent.
    static TweenHandle LocalMove(Transform* transform, Vector3 to, float duration);
    static TweenHandle LocalMoveX(Transform* transform, float x, float duration);
    static TweenHandle LocalMoveY(Transform* transform, float y, float duration);
    // Local scale; the float form scales all three axes alike.
    static TweenHandle Scale(Transform* transform, Vector3 to, float duration);
    static TweenHandle Scale(Transform* transform, float to, float duration);
    // Angle about z in degrees, world or local.
    static TweenHandle Rotate(Transform* transform, float toDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* transform, float toDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    // Colour, or its alpha alone.
    static TweenHandle Tint(ITintable* target, Color to, float duration);
    static TweenHandle Fade(ITintable* target, float alpha, float duration);
    // A plain value handed to onValue at every step (counters, bars); SetTarget ties it to an object.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
    static TweenHandle Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);
    // Shakes the local position in x and y, vibrato times a second, up to strength away (fading out
    // if asked), turning by up to randomness degrees between shakes; ends exactly where it began.
    static TweenHandle Shake(Transform* transform, float duration, float strength, int vibrato = 10,
                             float randomness = 90.f, bool fadeOut = true);
    // From the current world position through the waypoints along a Catmull-Rom curve.
    static TweenHandle Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                            PathOptions options = {});
    // To a world position in jumps hops, each rising up to jumpPower above the straight line.
    static TweenHandle Jump(Transform* transform, Vector3 end, float jumpPower, int jumps, float duration);

    // Stops every tween of the object (a transform or component stands for its object); with
    // complete, each jumps to its end and calls its OnComplete. Returns how many were stopped.
    static int KillTweensOf(const GameObject* target, bool complete = false);
    static int KillTweensOf(const Transform* target, bool complete = false);
    static int KillTweensOf(const Component* target, bool complete = false);
    // Tweens waiting or playing in this world.
    static int ActiveCount();
};

} // namespace engine
