/*
 * Logs each lifecycle call as "<id>.<Call>" in one list per thread, so a test can check the order
 * of calls across several probes. Nothing here empties the list; a test clears Calls() before the
 * part it checks.
 */
#pragma once
// A component that records every lifecycle call it receives, for order tests.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string>& Calls() {
    thread_local std::vector<std::string> calls;
    return calls;
}

class Probe : public engine::Behaviour {
  public:
    // Probes that keep the default id cannot be told apart in the shared list.
    explicit Probe(std::string id = "p") : id_(std::move(id)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    // One callback gives two names: true logs "p.Pause" and false "p.Resume".
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Record("Quit"); }
    void Record(const std::string& what) { Calls().push_back(id_ + "." + what); }

  private:
    std::string id_;
};

} // namespace testing_support
