/*
 * Turns each request into a call on the current world, passing this component as owner; no timer
 * or routine is kept here. The overloads without a name pass null where the others pass its
 * address.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

namespace engine {

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // The period of -1 marks a single call. InvokeRepeating never passes a negative one, so the
    // world can tell the two apart.
    World::Current().AddInvoke(this, name, delay, -1.f, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    // A negative rate becomes 0, since below zero it would look like the single call of Invoke.
    World::Current().AddInvoke(this, name, delay, rate > 0.f ? rate : 0.f, std::move(fn));
}

void Behaviour::CancelInvoke(const std::string& name) { World::Current().CancelInvokes(this, &name); }

void Behaviour::CancelInvoke() { World::Current().CancelInvokes(this, nullptr); }

bool Behaviour::IsInvoking(const std::string& name) const { return World::Current().HasInvoke(this, &name); }

bool Behaviour::IsInvoking() const { return World::Current().HasInvoke(this, nullptr); }

Coroutine Behaviour::StartCoroutine(Routine routine, const std::string& name) {
    return World::Current().StartRoutine(this, std::move(routine), name);
}

void Behaviour::StopCoroutine(const Coroutine& routine) {
    World::Current().StopRoutine(this, routine.state().get(), nullptr);
}

void Behaviour::StopCoroutine(const std::string& name) { World::Current().StopRoutine(this, nullptr, &name); }

void Behaviour::StopAllCoroutines() { World::Current().StopRoutine(this, nullptr, nullptr); }

} // namespace engine
