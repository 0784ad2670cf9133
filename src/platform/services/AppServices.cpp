/*
 * Runs the dependency check on a worker thread and reports the status that the settings name. The
 * caller's thread settles the result and the worker hands a copy of it to the continuation. The
 * workers and the default-app flag belong to the world, whose end joins whatever is still running.
 */
#include "platform/services/AppServices.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/ServiceSettings.h"

#include <array>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

// An unknown name still gives a usable status, so a typing error in the settings shows up as a
// failed check and a log line.
DependencyStatus StatusNamed(const std::string& name) {
    for (const auto& [status, text] : kStatusNames)
        if (name == text) return status;
    Log::Error("settings: \"appServicesStatus\" is \"{}\", not a status; the check reports UnavailableOther", name);
    return DependencyStatus::UnavailableOther;
}

struct AppServicesState : WorldService {
    // Shared with each result, so a copy held by a continuation still has a flag to write to.
    std::shared_ptr<std::atomic<bool>> defaultApp = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::thread> workers;

    // A std::thread destroyed while joinable ends the process, so the join has to come before the
    // clear. A continuation that never returns would block here.
    void Join() {
        for (std::thread& worker : workers)
            if (worker.joinable()) worker.join();
        workers.clear();
    }
    ~AppServicesState() override { Join(); }
};

AppServicesState& State() { return World::Current().Service<AppServicesState>(); }

} // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& [s, text] : kStatusNames)
        if (s == status) return text;
    return "UnavailableOther";
}

std::string AppServices::CheckResult::DefaultInstance() const {
    defaultApp_->store(true);
    return "[DEFAULT]";
}

void AppServices::CheckAndFixDependenciesAsync(std::function<void(const CheckResult&)> continuation) {
    AppServicesState& state = State();
    // Settings and world state are read here, before the thread starts; the worker touches just
    // its own copies.
    const CheckResult result(StatusNamed(ServiceSettings::Current().appServicesStatus), state.defaultApp);
    state.workers.emplace_back([result, continuation = std::move(continuation)] {
        if (continuation) continuation(result);
    });
}

void AppServices::WaitForChecks() { State().Join(); }

bool AppServices::DefaultInstanceCreated() { return State().defaultApp->load(); }

} // namespace engine
