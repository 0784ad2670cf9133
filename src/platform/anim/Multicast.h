#pragma once
// A list of handlers called in the order they were added. Safe against handlers that add or remove
// handlers while it calls: a call reaches the handlers present when it began, minus those removed since.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Multicast {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(int id, Handler fn) { handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false})); }
    bool Remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& h : handlers_)
            h->removed = true;
        handlers_.clear();
    }
    bool empty() const { return handlers_.empty(); }

    // Stops as soon as keepGoing() turns false (the owner died in a handler, say).
    template <class Pred> void Invoke(Pred&& keepGoing, Args... args) {
        if (handlers_.empty()) return;
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) {
            if (!keepGoing()) return;
            if (!h->removed) h->fn(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Handler fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
};

} // namespace engine
