/*
 * Keeps the listeners for advert completions and hands out the provider of the current world. A
 * listener stays registered under the id it got until that id is unsubscribed; a provider that
 * finishes an advert fires the event, which reaches the listeners for that kind. The provider is
 * made on the first request, unless one was put in place before.
 */
#include "platform/services/AdProvider.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/services/OverlayAdProvider.h"
#include "platform/services/ScriptedAdProvider.h"

#include <vector>

namespace engine {
namespace {

struct ProviderHolder : WorldService {
    std::shared_ptr<AdProvider> provider;
};

} // namespace

int AdProvider::Subscribe(Event event, Listener listener) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    listeners_.emplace(id, Subscription{event, std::move(listener)});
    return id;
}

void AdProvider::Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

// Copies the matching listeners under the lock and calls them after letting it go, so a listener
// can subscribe or unsubscribe without deadlocking on the mutex.
void AdProvider::Fire(Event event, const AdCompletion& completion) {
    std::vector<Listener> due;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [_, s] : listeners_)
            if (s.event == event) due.push_back(s.listener);
    }
    for (const Listener& listener : due)
        listener(completion);
}

AdProvider& AdProvider::Current() {
    auto& holder = World::Current().Service<ProviderHolder>();
    if (!holder.provider) {
        if (Application::headless) {
            auto scripted = std::make_shared<ScriptedAdProvider>();
            scripted->SetAutoWatch(true);
            holder.provider = std::move(scripted);
        } else {
            holder.provider = std::make_shared<OverlayAdProvider>();
        }
    }
    return *holder.provider;
}

// Passing null makes the next Current() build the default provider again.
void AdProvider::Use(std::shared_ptr<AdProvider> provider) {
    World::Current().Service<ProviderHolder>().provider = std::move(provider);
}

} // namespace engine
