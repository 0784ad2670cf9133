/*
 * Checks the arguments of a tween call, builds the matching tweener, ties it to its object and
 * hands it to the current world's TweenService. Failed checks log a message and return an empty
 * handle before anything is built. The tweeners reach their targets through raw pointers, so
 * binding a tweener to the object's lifetime has to come before adding it. Values, which have no
 * target of their own, are added unbound.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/JumpTweener.h"
#include "platform/tween/PropertyTweener.h"
#include "platform/tween/ShakeTweener.h"
#include "platform/tween/TweenService.h"

namespace engine {
namespace {

// Looked up at each call rather than kept, so tweens go to whichever world is current.
TweenService& Service() { return World::Current().Service<TweenService>(); }

// Zero passes: it is a valid duration.
bool CheckDuration(const char* what, float duration) {
    if (duration >= 0.f) return true; // false for NaN too
    Log::Error("Tween.{}: {} s is not a duration; no tween", what, duration);
    return false;
}

// The alive check reads through the pointer, so a destroyed object's transform must still be in
// memory when it is passed here. Null is logged as an error, a destroyed object as a mere warning.
bool CheckTransform(const char* what, const Transform* transform) {
    if (!transform) {
        Log::Error("Tween.{}: no transform; no tween", what);
        return false;
    }
    if (!transform->gameObject().alive()) {
        Log::Warn("Tween.{}: \"{}\" is destroyed; no tween", what, transform->gameObject().name());
        return false;
    }
    return true;
}

// Call this after CheckTransform, since the transform is dereferenced at once. The tweener shares
// the object's lifetime through Bind, which is what protects the raw transform pointer held by its
// accessors.
TweenHandle OnObject(Transform* transform, std::shared_ptr<Tweener> tweener) {
    GameObject& go = transform->gameObject();
    tweener->Bind(&go, go.lifetime());
    return Service().Add(std::move(tweener));
}

// Callers name V themselves, because it can't be deduced from a lambda passed as a std::function.
// The lambdas capture the transform without touching it, so they may be made before the null check
// here. Once the transform fails, the duration is not looked at, so a bad call logs one message.
template <class V>
TweenHandle Property(const char* what, Transform* transform, float duration, std::function<V()> get,
                     std::function<void(V)> set, V to) {
    if (!CheckTransform(what, transform) || !CheckDuration(what, duration)) return {};
    return OnObject(transform, std::make_shared<PropertyTweener<V>>(duration, std::move(get), std::move(set), to));
}

bool CheckTintable(const char* what, const ITintable* target) {
    if (!target) {
        Log::Error("Tween.{}: nothing to tint; no tween", what);
        return false;
    }
    // ITintable knows nothing of components, so the cast finds out whether the target is one. A
    // tintable that is not a component passes on the null check alone.
    if (const auto* c = dynamic_cast<const Component*>(target); c && !c->alive()) {
        Log::Warn("Tween.{}: the component is destroyed; no tween", what);
        return false;
    }
    return true;
}

// A tintable component ends its tweens when it, or its object, goes.
TweenHandle OnTintable(const ITintable* target, std::shared_ptr<Tweener> tweener) {
    // A component binds with its own lifetime, not its object's, so removing just the component
    // also ends the tween. Other tintables stay unbound, and the caller must keep them alive while
    // the tween runs.
    if (const auto* c = dynamic_cast<const Component*>(target)) tweener->Bind(c->gameObject(), c->lifetime());
    return Service().Add(std::move(tweener));
}

} // namespace

TweenHandle Tween::Move(Transform* t, Vector3 to, float duration) {
    return Property<Vector3>(
        "Move", t, duration, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to);
}

TweenHandle Tween::MoveX(Transform* t, float x, float duration) {
    // The setter reads the position again at each step and replaces x alone. A MoveX and a MoveY
    // can therefore run together on one transform without undoing each other, which two Move
    // tweens could not.
    return Property<float>(
        "MoveX", t, duration, [t] { return t->position().x; },
        [t](float v) {
            Vector3 p = t->position();
            p.x = v;
            t->SetPosition(p);
        },
        x);
}

TweenHandle Tween::MoveY(Transform* t, float y, float duration) {
    return Property<float>(
        "MoveY", t, duration, [t] { return t->position().y; },
        [t](float v) {
            Vector3 p = t->position();
            p.y = v;
            t->SetPosition(p);
        },
        y);
}

TweenHandle Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    return Property<Vector3>(
        "LocalMove", t, duration, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to);
}

TweenHandle Tween::LocalMoveX(Transform* t, float x, float duration) {
    // The same read, change and write as MoveX, on the local position: the end value is measured
    // from the parent.
    return Property<float>(
        "LocalMoveX", t, duration, [t] { return t->localPosition().x; },
        [t](float v) {
            Vector3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        x);
}

TweenHandle Tween::LocalMoveY(Transform* t, float y, float duration) {
    return Property<float>(
        "LocalMoveY", t, duration, [t] { return t->localPosition().y; },
        [t](float v) {
            Vector3 p = t->localPosition();
            p.y = v;
            t->SetLocalPosition(p);
        },
        y);
}

TweenHandle Tween::Scale(Transform* t, Vector3 to, float duration) {
    return Property<Vector3>(
        "Scale", t, duration, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to);
}

TweenHandle Tween::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

TweenHandle Tween::Rotate(Transform* t, float toDegrees, float duration, RotateMode mode) {
    // RotateTweener has its own rule for choosing the start angle, so this can't go through
    // Property and makes the same two checks itself.
    if (!CheckTransform("Rotate", t) || !CheckDuration("Rotate", duration)) return {};
    return OnObject(t,
                    std::make_shared<RotateTweener>(
                        duration, [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, toDegrees, mode));
}

TweenHandle Tween::LocalRotate(Transform* t, float toDegrees, float duration, RotateMode mode) {
    if (!CheckTransform("LocalRotate", t) || !CheckDuration("LocalRotate", duration)) return {};
    return OnObject(t, std::make_shared<RotateTweener>(
                           duration, [t] { return t->localRotation(); }, [t](float v) { t->SetLocalRotation(v); },
                           toDegrees, mode));
}

// Tint writes the whole colour including alpha, so it overwrites a Fade running on the same
// target.
TweenHandle Tween::Tint(ITintable* target, Color to, float duration) {
    if (!CheckTintable("Tint", target) || !CheckDuration("Tint", duration)) return {};
    return OnTintable(target, std::make_shared<PropertyTweener<Color>>(
                                  duration, [target] { return target->tweenColor(); },
                                  [target](Color c) { target->SetTweenColor(c); }, to));
}

TweenHandle Tween::Fade(ITintable* target, float alpha, float duration) {
    if (!CheckTintable("Fade", target) || !CheckDuration("Fade", duration)) return {};
    return OnTintable(target, std::make_shared<PropertyTweener<float>>(
                                  duration, [target] { return target->tweenColor().a; },
                                  [target](float a) {
                                      // Read again at each step, so that changes made to red,
                                      // green and blue during the fade are kept.
                                      Color c = target->tweenColor();
                                      c.a = a;
                                      target->SetTweenColor(c);
                                  },
                                  alpha));
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!CheckDuration("Value", duration)) return {};
    // An empty std::function throws when called, so it is refused here rather than at the first
    // step.
    if (!onValue) {
        Log::Error("Tween.Value: no callback for the value; no tween");
        return {};
    }
    // The getter returns the captured start, so the tween begins from that value however late it
    // starts playing. For a relative tween the end is added to it: from 10 to 5 ends at 15.
    return Service().Add(std::make_shared<PropertyTweener<float>>(
        duration, [from] { return from; }, std::move(onValue), to));
}

TweenHandle Tween::Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
    if (!CheckDuration("Value", duration)) return {};
    if (!onValue) {
        Log::Error("Tween.Value: no callback for the value; no tween");
        return {};
    }
    return Service().Add(std::make_shared<PropertyTweener<Vector3>>(
        duration, [from] { return from; }, std::move(onValue), to));
}

TweenHandle Tween::Shake(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    if (!CheckTransform("Shake", t) || !CheckDuration("Shake", duration)) return {};
    // ShakeTweener raises small counts to two shakes, so a vibrato of 0 would still shake the
    // object if it got that far.
    if (vibrato < 1) {
        Log::Error("Tween.Shake: vibrato {} (shakes per second) must be 1 or more; no tween", vibrato);
        return {};
    }
    const ShakeOptions options{strength, vibrato, randomness, fadeOut};
    // The seed is asked for after the checks, so a refused call doesn't draw one.
    return OnObject(t, std::make_shared<ShakeTweener>(duration, t, options, Service().NextSeed()));
}

TweenHandle Tween::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathOptions options) {
    if (!CheckTransform("Path", t) || !CheckDuration("Path", duration)) return {};
    // The curve needs two points and the object's own position supplies the first, so one waypoint
    // is enough.
    if (waypoints.empty()) {
        Log::Error("Tween.Path: no waypoints; no tween");
        return {};
    }
    // CatmullRomPath would quietly measure with one sample per segment instead; here the caller is
    // told.
    if (options.resolution < 1) {
        Log::Error("Tween.Path: resolution {} must be 1 or more; no tween", options.resolution);
        return {};
    }
    return OnObject(t, std::make_shared<PathTweener>(duration, t, std::move(waypoints), options));
}

TweenHandle Tween::Jump(Transform* t, Vector3 end, float jumpPower, int jumps, float duration) {
    if (!CheckTransform("Jump", t) || !CheckDuration("Jump", duration)) return {};
    // With 0 jumps JumpTweener would lift nothing and slide along the straight line, so the call
    // is refused.
    if (jumps < 1) {
        Log::Error("Tween.Jump: {} jumps; no tween", jumps);
        return {};
    }
    return OnObject(t, std::make_shared<JumpTweener>(duration, t, end, jumpPower, jumps));
}

int Tween::KillTweensOf(const GameObject* target, bool complete) { return Service().KillTweensOf(target, complete); }

int Tween::KillTweensOf(const Transform* target, bool complete) {
    // No transform means no tweens to stop, so null counts as 0 and is not logged.
    return target ? KillTweensOf(&target->gameObject(), complete) : 0;
}

// Stops the tweens of the component's whole object, not just those started on this component.
int Tween::KillTweensOf(const Component* target, bool complete) {
    return target ? KillTweensOf(target->gameObject(), complete) : 0;
}

int Tween::ActiveCount() { return Service().activeCount(); }

} // namespace engine
