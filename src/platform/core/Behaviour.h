#pragma once
// Base of game components: delayed calls by name and waiting routines, both owned by the component.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace engine {

class Behaviour : public Component {
  public:
    // Delayed calls in scaled time, keyed by name; several pending calls of one name may coexist.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    Coroutine StartCoroutine(Routine routine, const std::string& name = {});
    void StopCoroutine(const Coroutine& routine);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
};

} // namespace engine
