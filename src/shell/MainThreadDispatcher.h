#pragma once
// Runs actions on the main thread at the next per-frame drain of the dispatcher's worker object. Other threads
// (advert events) hold an ExecutionQueue handle taken on the main thread: its Enqueue reads an atomic flag, never
// an object, and drops the action while the worker does not exist (before the title menu starts, after the
// world ends). Each action runs outside the queue's lock.
#include "platform/core/Dispatcher.h"
#include "shell/Singleton.h"

#include <atomic>
#include <functional>
#include <memory>

class MainThreadDispatcher : public engine::Behaviour {
  public:
    class ExecutionQueue {
      public:
        // Any thread.
        void Enqueue(std::function<void()> action);
        bool live() const { return live_.load(); }
        // Main thread: the worker object opens the queue while it lives and drains it once a frame.
        void SetLive(bool live) { live_.store(live); }
        void Drain() { actions_.Drain(); }

      private:
        std::atomic<bool> live_{false};
        engine::Dispatcher actions_;
    };

    class MainThreadDispatcherPlaymode : public Singleton<MainThreadDispatcherPlaymode> {
      public:
        void Awake() override;
        void Update() override;
        void OnDestroy() override;
        void OnApplicationQuit() override;
    };

    static void Init(engine::Transform* parent);
    // Main thread: this world's queue.
    static void Enqueue(std::function<void()> action);
    // Main thread: the handle to give to another thread.
    static std::shared_ptr<ExecutionQueue> s_executionQueue();
};
