#include "enemies/EnemySkeletonRules.h"

#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <spdlog/fmt/fmt.h>

namespace {

using engine::AnimationData;
using engine::AnimationEvent;

constexpr const char* kEvents[] = {"attack", "attack1", "attack2", "attack3", "footstep", "chuyen", "end"};
constexpr const char* kHits[] = {"attack", "attack1", "attack2"};
constexpr const char* kEveryKind[] = {"idle", "run", "attack1", "attack2", "up", "fall", "die"};

bool OneOf(const std::string& name, const auto& names) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

const AnimationEvent* FirstEvent(const AnimationData& a, const std::string& name) {
    for (const auto& e : a.events)
        if (e.name == name) return &e;
    return nullptr;
}

const AnimationEvent* FirstHit(const AnimationData& a) {
    for (const auto& e : a.events)
        if (OneOf(e.name, kHits)) return &e;
    return nullptr;
}

class Checker {
  public:
    Checker(const engine::SkeletonData& data, int kind) : data_(data), kind_(kind) {}

    const AnimationData* Require(const std::string& name) {
        const AnimationData* a = data_.FindAnimation(name);
        if (!a) Fault(fmt::format("has no animation \"{}\"", name));
        return a;
    }

    void Run() {
        for (const char* name : kEveryKind)
            Require(name);
        if (kind_ == EnemyKind::kKamikaze)
            for (const char* name : {"run2", "run3"})
                Require(name);
        if (EnemyKind::IsBoss(kind_)) Require("attack3");
        if (kind_ == EnemyKind::kBossKorvath) Require("attack4");
        if (kind_ == EnemyKind::kBoss41)
            for (const char* name : {"jump", "attack4_1", "attack4_2", "attack4_3"})
                Require(name);
        for (const auto& a : data_.animations) {
            for (const auto& e : a.events)
                if (!OneOf(e.name, kEvents))
                    Fault(fmt::format("animation \"{}\": event \"{}\" is not one the enemy knows", a.name, e.name));
            if (OneOf(a.name, std::array{"attack1", "attack2", "attack3", "attack4"}) && !FirstHit(a))
                Fault(fmt::format("attack \"{}\" has no hit event", a.name));
        }
        if (kind_ == EnemyKind::kBossKorvath)
            for (const char* name : {"attack1", "attack2", "attack3"})
                Chained(name);
        if (kind_ == EnemyKind::kLunger) Lunge("attack1", "footstep");
        if (kind_ == EnemyKind::kStomper)
            for (const char* name : {"attack1", "attack2", "attack3"})
                Lunge(name, "footstep");
        if (kind_ == EnemyKind::kBeamBoss) Lunge("attack1", "attack1");
        if (kind_ == EnemyKind::kFlameBoss)
            for (const char* name : {"attack2", "attack3"})
                Flame(name);
    }

    std::vector<std::string> faults;

  private:
    // The combo goes on from "chuyen": it must come after the hit and before the attack ends.
    void Chained(const std::string& name) {
        const AnimationData* a = data_.FindAnimation(name);
        if (!a) return;
        const AnimationEvent* c = FirstEvent(*a, "chuyen");
        const AnimationEvent* hit = FirstHit(*a);
        if (!c)
            Fault(fmt::format("chained attack \"{}\" has no \"chuyen\"", name));
        else if (c->time >= a->duration)
            Fault(fmt::format("chained attack \"{}\": \"chuyen\" at {} does not come before its end", name, c->time));
        else if (hit && hit->time > c->time)
            Fault(fmt::format("chained attack \"{}\": its hit at {} comes after \"chuyen\"", name, hit->time));
    }

    void Lunge(const std::string& name, const std::string& event) {
        if (const AnimationData* a = data_.FindAnimation(name); a && !FirstEvent(*a, event))
            Fault(fmt::format("attack \"{}\" has no lunge event \"{}\"", name, event));
    }

    void Flame(const std::string& name) {
        const AnimationData* a = data_.FindAnimation(name);
        if (!a) return;
        const AnimationEvent* lit = FirstEvent(*a, "attack");
        const AnimationEvent* end = FirstEvent(*a, "end");
        if (!end || (lit && end->time < lit->time))
            Fault(fmt::format("flame attack \"{}\" does not put its flame out after lighting it", name));
    }

    void Fault(const std::string& text) { faults.push_back(fmt::format("enemy kind {}: {}", kind_, text)); }

    const engine::SkeletonData& data_;
    int kind_;
};

} // namespace

std::vector<std::string> EnemySkeletonRules::Check(const engine::SkeletonData& data, int kind) {
    Checker c(data, kind);
    c.Run();
    return std::move(c.faults);
}

int EnemySkeletonRules::CheckRegistered(const std::vector<int>& kinds) {
    int faults = 0;
    for (int kind : kinds) {
        auto data = engine::SkeletonDataRegistry::Current().Find(SkeletonName(kind));
        if (!data) {
            ++faults;
            continue;
        }
        for (const std::string& fault : Check(*data, kind)) {
            engine::Log::Error("{}", fault);
            ++faults;
        }
    }
    return faults;
}
