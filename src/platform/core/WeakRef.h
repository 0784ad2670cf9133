#pragma once
// Weak references to engine objects: they read as empty the moment the object is destroyed,
// even before its memory goes at the end of the frame.
#include <memory>
#include <typeinfo>

namespace engine {

struct Lifetime {
    bool alive = true;
};

// Logs which type was read through an empty reference and stops the program: there is no object to
// hand out, and going on would read freed or null memory.
[[noreturn]] void EmptyWeakRefDereferenced(const char* type);

template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* obj) {
        if (obj) {
            life_ = obj->lifetime();
            ptr_ = obj;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> WeakRef(const WeakRef<U>& o) : WeakRef(static_cast<T*>(o.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const {
        T* obj = get();
        if (!obj) EmptyWeakRefDereferenced(typeid(T).name());
        return *obj;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<const Lifetime> life_;
    T* ptr_ = nullptr;
};

} // namespace engine
