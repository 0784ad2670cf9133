#pragma once
// Local stand-in of the app-services SDK: its start-up dependency check runs on a worker thread and reports
// the status that the settings name ("appServicesStatus"). The continuation runs on that worker: it gets a
// result it may read from there, never the world. One SDK state per world; its workers are joined when the
// world goes.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

class AppServices {
  public:
    // What the worker's continuation sees.
    class CheckResult {
      public:
        CheckResult(DependencyStatus status, std::shared_ptr<std::atomic<bool>> defaultApp)
            : status_(status), defaultApp_(std::move(defaultApp)) {}
        DependencyStatus status() const { return status_; }
        // The SDK's default app, made on first read; thread-safe.
        std::string DefaultInstance() const;

      private:
        DependencyStatus status_;
        std::shared_ptr<std::atomic<bool>> defaultApp_;
    };

    static void CheckAndFixDependenciesAsync(std::function<void(const CheckResult&)> continuation);
    // Waits for every check of this world to finish (tests; the world's end waits too).
    static void WaitForChecks();
    static bool DefaultInstanceCreated();
};

} // namespace engine
