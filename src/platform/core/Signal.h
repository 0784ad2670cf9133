#pragma once
// A list of handlers called in the order they were added: an interface event, an enemy's death, a
// skeleton's callbacks. A handler given an owner dies with it, as the owner's routines and delayed calls
// do, so nothing calls into a dialog or a driver that is gone.
//
// Safe against handlers that add or remove handlers, or destroy owners, while it calls: a call reaches
// the handlers present when it began, minus those removed or whose owner died since; handlers added by a
// handler run from the next call on.
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/WeakRef.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace signal_detail {
// Ids are unique within the thread, so one owner of several signals can remove by id alone.
inline thread_local int nextId = 1;
} // namespace signal_detail

template <class... Args> class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns the handler's id for Remove; 0 for an empty handler, which is logged and not added.
    int Add(Handler fn, const Component* owner = nullptr) {
        if (!fn) {
            Log::Warn("empty handler; not added");
            return 0;
        }
        const int id = signal_detail::nextId++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), owner ? owner->lifetime() : nullptr}));
        return id;
    }
    // false when no handler of this signal has the id.
    bool Remove(int id) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return false;
        (*it)->removed = true;
        entries_.erase(it);
        return true;
    }
    void Clear() {
        for (auto& e : entries_)
            e->removed = true;
        entries_.clear();
    }
    // No handler that would still be called.
    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); });
    }

    void Invoke(Args... args) {
        InvokeWhile([] { return true; }, args...);
    }
    // As Invoke, and stops as soon as keepGoing() turns false (the emitter died in a handler, say).
    template <class Pred> void InvokeWhile(Pred&& keepGoing, Args... args) {
        std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!keepGoing()) return;
            if (e->Live()) e->fn(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Handler fn;
        std::shared_ptr<const Lifetime> owner; // null: lives as long as the signal
        bool removed = false;

        bool Live() const { return !removed && (!owner || owner->alive); }
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace engine
