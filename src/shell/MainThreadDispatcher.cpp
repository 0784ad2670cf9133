#include "shell/MainThreadDispatcher.h"

#include "platform/core/Transform.h"

namespace {

// One queue per world, made on first use and never replaced; it reads as gone once the world ends, so a
// handle still held by another thread drops what it is given.
struct QueueHolder : engine::WorldService {
    std::shared_ptr<MainThreadDispatcher::ExecutionQueue> queue =
        std::make_shared<MainThreadDispatcher::ExecutionQueue>();
    ~QueueHolder() override { queue->SetLive(false); }
};

} // namespace

void MainThreadDispatcher::ExecutionQueue::Enqueue(std::function<void()> action) {
    if (!live_.load()) return;
    actions_.Enqueue(std::move(action));
}

std::shared_ptr<MainThreadDispatcher::ExecutionQueue> MainThreadDispatcher::s_executionQueue() {
    return engine::World::Current().Service<QueueHolder>().queue;
}

void MainThreadDispatcher::Init(engine::Transform* parent) {
    MainThreadDispatcherPlaymode* worker = MainThreadDispatcherPlaymode::Instance();
    if (worker && parent) worker->transform()->SetParent(parent);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) { s_executionQueue()->Enqueue(std::move(action)); }

void MainThreadDispatcher::MainThreadDispatcherPlaymode::Awake() {
    Singleton::Awake();
    s_executionQueue()->SetLive(true);
}

void MainThreadDispatcher::MainThreadDispatcherPlaymode::Update() { s_executionQueue()->Drain(); }

void MainThreadDispatcher::MainThreadDispatcherPlaymode::OnDestroy() {
    Singleton::OnDestroy();
    s_executionQueue()->SetLive(false);
}

void MainThreadDispatcher::MainThreadDispatcherPlaymode::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    s_executionQueue()->SetLive(false);
}
