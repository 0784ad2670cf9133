#pragma once
// Base of a persistent single-instance component: Instance finds a live one in the loaded scenes or makes an
// object with one. There is no duplicate check. Once an instance has been destroyed or the app quits, Instance
// logs an error and yields none for the rest of the run. The state belongs to the world, so a new world starts
// with none.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

template <class T> class Singleton : public engine::Behaviour {
  public:
    static T* Instance() {
        State& state = Self();
        if (state.s_applicationIsQuitting) {
            engine::Log::Error("{} [Singleton] is already destroyed. Returning null. Please check HasInstance first "
                               "before accessing instance in destructor.",
                               TypeName());
            return nullptr;
        }
        if (!state.s_instance) state.s_instance = engine::FindObjectOfType<T>();
        if (!state.s_instance) Instantiate();
        return state.s_instance.get();
    }
    static bool HasInstance() { return static_cast<bool>(Self().s_instance); }
    static bool IsDestroyed() { return !HasInstance(); }

    static void Instantiate() {
        engine::GameObject* go = engine::GameObject::Create(TypeName());
        T* created = go->AddComponent<T>();
        Self().s_instance = created;
    }

    // The full type name, a nested class joined to its outer one by "+".
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
        // GCC 12 warns that this replace may copy overlapping bytes: a false positive of its own string
        // code once inlined (GCC bug 105329), not a fault here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        for (auto at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
            name.replace(at, 2, "+");
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        return name;
    }

    void Awake() override {
        // An instance placed in a scene, or one whose Awake asks for Instance, is the one.
        if (!Self().s_instance) Self().s_instance = static_cast<T*>(this);
        gameObject()->DontDestroyOnLoad();
    }
    void OnDestroy() override { Forget(); }
    void OnApplicationQuit() override { Forget(); }

  private:
    struct State : engine::WorldService {
        engine::WeakRef<T> s_instance;
        bool s_applicationIsQuitting = false;
    };
    static State& Self() { return engine::World::Current().template Service<State>(); }
    static void Forget() {
        Self().s_instance = nullptr;
        Self().s_applicationIsQuitting = true;
    }
};
