#pragma once
// Handlers of an interface event. A handler with an owner goes quiet once the owner is destroyed, so
// a button never calls into a dialog that is gone.
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class HandlerList {
  public:
    void Add(std::function<void(Args...)> fn, const Component* owner) {
        if (!fn) {
            Log::Warn("empty interface handler; not added");
            return;
        }
        entries_.push_back({std::move(fn), owner ? owner->lifetime() : nullptr});
    }

    // Handlers added by a handler run from the next event on.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.owner && !e.owner->alive; });
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].owner && !entries_[i].owner->alive) continue;
            auto fn = entries_[i].fn; // the handler may add handlers and move the list
            fn(args...);
        }
    }

  private:
    struct Entry {
        std::function<void(Args...)> fn;
        std::shared_ptr<const Lifetime> owner; // null: no owner
    };
    std::vector<Entry> entries_;
};

} // namespace engine
