/*
 * Tests skeleton data against what the hero's controls and the effects need, and returns the
 * broken rules as text. A Checker is made for one skeleton and gathers faults while the rules run:
 * Common for the shared animations, then Melee or Gun by weapon id. The rules keep going after a
 * fault, so one run reports as many problems as it can. The registry functions feed skeletons into
 * Check or CheckEffect, either at once or through a load check, and log what comes back.
 */
#include "hero/HeroSkeletonRules.h"

#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Log.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <algorithm>
#include <spdlog/fmt/fmt.h>
#include <string>
#include <tuple>

namespace {

using engine::AnimationData;
using engine::SkeletonData;

// An event name outside this list is reported by KnownEvents, so a new event the hero handles has
// to be added here too.
constexpr const char* kEvents[] = {"chuyen", "attack", "attack1", "attack2", "attack3", "attackS", "down", "footstep"};
// The subset that counts as a hit for Chained and NoHits. A new hit event belongs in both lists.
constexpr const char* kHits[] = {"attack", "attack1", "attack2", "attack3", "attackS"};

bool Known(const std::string& event) {
    return std::any_of(std::begin(kEvents), std::end(kEvents), [&](const char* n) { return event == n; });
}

bool IsHit(const std::string& event) {
    return std::any_of(std::begin(kHits), std::end(kHits), [&](const char* n) { return event == n; });
}

// First means first in the order of the events list; times are not compared. The pointer points
// into the animation's own list, so it is valid only as long as the skeleton data is.
const engine::AnimationEvent* FirstEvent(const AnimationData& a, const std::string& name) {
    for (const auto& e : a.events)
        if (e.name == name) return &e;
    return nullptr;
}

// Gathers the faults of one skeleton. The rules that take an animation pointer accept null and
// stay silent, so the result of Require can be passed straight in and a missing animation is
// reported once, not twice.
class Checker {
  public:
    explicit Checker(const SkeletonData& data) : data_(data) {}

    // Returns null after noting the fault, so a caller that reads the animation has to test the
    // result.
    const AnimationData* Require(const std::string& name) {
        const AnimationData* a = data_.FindAnimation(name);
        if (!a) Fault("has no animation \"{}\"", name);
        return a;
    }

    void KnownEvents() {
        for (const auto& a : data_.animations)
            for (const auto& e : a.events)
                if (!Known(e.name)) Fault("animation \"{}\": event \"{}\" is not one the hero knows", a.name, e.name);
    }

    // Opens the next step after its hits, leaving time for the next tap.
    void Chained(const std::string& name) {
        const AnimationData* a = Require(name);
        if (!a) return;
        // Only the first "chuyen" is measured by the two rules below.
        const engine::AnimationEvent* c = FirstEvent(*a, "chuyen");
        if (!c) {
            Fault("chained attack \"{}\" has no \"chuyen\"", name);
            return;
        }
        // With a duration of 0.6 s and a window of 0.1 s, "chuyen" at 0.45 passes and at 0.55 is a
        // fault, because only 0.05 s would remain for the tap.
        if (c->time > a->duration - HeroSkeletonRules::kTapWindow)
            Fault("chained attack \"{}\": \"chuyen\" at {} leaves less than {} s before its end at {}", name, c->time,
                  HeroSkeletonRules::kTapWindow, a->duration);
        // A hit at the same time as "chuyen" is accepted; only a later one is a fault, and each
        // such hit is listed on its own.
        for (const auto& e : a->events)
            if (IsHit(e.name) && e.time > c->time)
                Fault("chained attack \"{}\": \"{}\" at {} comes after \"chuyen\" at {}", name, e.name, e.time,
                      c->time);
    }

    void NotChained(const AnimationData* a) {
        if (a && FirstEvent(*a, "chuyen")) Fault("animation \"{}\" must not carry \"chuyen\"", a->name);
    }

    void Shoots(const AnimationData* a) {
        if (a && !FirstEvent(*a, "attack")) Fault("animation \"{}\" has no \"attack\" event", a->name);
    }

    // For animations that are plain movement or waiting. Besides the hits it forbids "chuyen" and
    // "down"; "footstep" stays allowed.
    void NoHits(const AnimationData* a) {
        if (!a) return;
        for (const auto& e : a->events)
            if (IsHit(e.name) || e.name == "chuyen" || e.name == "down")
                Fault("animation \"{}\" must not carry \"{}\"", a->name, e.name);
    }

    void JumpAttack() {
        const AnimationData* a = Require("jumpatt1");
        if (!a) return;
        NotChained(a);
        const engine::AnimationEvent* hit = FirstEvent(*a, "attack");
        const engine::AnimationEvent* down = FirstEvent(*a, "down");
        // Without both events there is no order to compare, so the rule ends here.
        if (!hit || !down) {
            Fault("\"jumpatt1\" needs an \"attack\" and then a \"down\"");
            return;
        }
        // Equal times pass; only a hit later than the dive is a fault.
        if (hit->time > down->time)
            Fault("\"jumpatt1\": \"attack\" at {} comes after \"down\" at {}", hit->time, down->time);
    }

    // Puts the skeleton's name in front of each message, so the callers need not name it. The
    // format string is checked against its arguments at compile time.
    template <class... A> void Fault(fmt::format_string<A...> f, A&&... a) {
        faults_.push_back(fmt::format("{}: {}", data_.name, fmt::format(f, std::forward<A>(a)...)));
    }

    const SkeletonData& data() const { return data_; }
    // Callable only on an expiring Checker, because it moves the list out and leaves the object
    // without its faults.
    std::vector<std::string> faults() && { return std::move(faults_); }

  private:
    // A reference, not a copy: the skeleton data has to outlive the Checker.
    const SkeletonData& data_;
    std::vector<std::string> faults_;
};

// The rules every hero skeleton shares, whichever weapon or gun it belongs to.
void Common(Checker& c) {
    for (const char* name : {"idle", "run", "jump", "fall", "up"})
        c.NoHits(c.Require(name));
    c.KnownEvents();
}

int CountEvents(const AnimationData& a, const std::string& name) {
    return static_cast<int>(
        std::count_if(a.events.begin(), a.events.end(), [&](const auto& e) { return e.name == name; }));
}

// The skill whose "attackS" places the weapon's skill objects, by weapon; none for the others.
const char* PlacingSkill(int id) {
    switch (id) {
    case WeaponKind::kDoubleBlade:
    case WeaponKind::kMace:
        return "skill2";
    case WeaponKind::kShuriken:
    case WeaponKind::kGiantSword:
        return "skill3";
    case WeaponKind::kShieldAndSword:
        return "skill1";
    default:
        return nullptr;
    }
}

// Four chained attacks, the jump attack and the skills, followed by extra event rules for
// particular weapons.
void Melee(Checker& c, int id) {
    for (const char* name : {"attack1", "attack2", "attack3", "attack4"})
        c.Chained(name);
    c.JumpAttack();
    // The punch has two skills.
    for (const char* name : {"skill1", "skill2", "skill3"})
        if (id != WeaponKind::kPunch || std::string(name) != "skill3") c.NotChained(c.Require(name));
    // Uses FindAnimation, since Require has already reported a missing skill above and would do so
    // a second time.
    if (const char* placing = PlacingSkill(id))
        if (const AnimationData* a = c.data().FindAnimation(placing); a && !FirstEvent(*a, "attackS"))
            c.Fault("\"{}\" must fire \"attackS\", which places the skill's objects", placing);
    // The whip's second skill throws its blades on the first "attack" and calls them back on the next.
    if (id == WeaponKind::kWhipSword)
        if (const AnimationData* a = c.data().FindAnimation("skill2"); a && CountEvents(*a, "attack") < 2)
            c.Fault("\"skill2\" needs two \"attack\" events: the throw and the recall");
}

// A shot that stands alone: the next press starts it again rather than chaining on.
void SingleShot(Checker& c, const char* name) {
    const AnimationData* a = c.Require(name);
    c.NotChained(a);
    c.Shoots(a);
}

// Each listed gun has its own set of animations; the others share the three-step chain of the
// default case.
void Gun(Checker& c, int id) {
    c.NoHits(c.Require("swap"));
    switch (id) {
    case GunKind::kMegaBuster:
        SingleShot(c, "attack1");
        // No hit event may fire here: the shot of this gun's charge comes from "attackS" in
        // "attack3".
        c.NoHits(c.Require("attack2"));
        if (const AnimationData* release = c.Require("attack3")) {
            const engine::AnimationEvent* shot = FirstEvent(*release, "attackS");
            // A missing "attackS" and a late one give the same message. At a limit of 0.1 s, a
            // shot at 0.05 passes and one at 0.2 does not.
            if (!shot || shot->time > HeroSkeletonRules::kReleaseShot)
                c.Fault("\"attack3\" must fire \"attackS\" within {} s", HeroSkeletonRules::kReleaseShot);
        }
        break;
    case GunKind::kGuitar:
        SingleShot(c, "attack1");
        SingleShot(c, "attack2");
        break;
    case GunKind::kElectric:
        SingleShot(c, "attack1");
        break;
    case GunKind::kSoccer:
        c.NoHits(c.Require("idle2"));
        SingleShot(c, "attack1");
        SingleShot(c, "attack2");
        break;
    default:
        // These attacks chain like melee ones and must also carry "attack". FindAnimation keeps a
        // missing animation from being reported twice.
        for (const char* name : {"attack1", "attack2", "attack3"}) {
            c.Chained(name);
            c.Shoots(c.data().FindAnimation(name));
        }
        break;
    }
    // Stands after the switch because the gatling has no case of its own: it has to pass the
    // default chain first and then these two extra animations.
    if (id == GunKind::kGatling) {
        SingleShot(c, "attack_run_up");
        SingleShot(c, "attack_run_down");
    }
}

} // namespace

std::vector<std::string> HeroSkeletonRules::Check(const SkeletonData& data, Kind kind, int id) {
    Checker c(data);
    Common(c);
    if (kind == Kind::Melee)
        Melee(c, id);
    else
        Gun(c, id);
    // The move is required, since faults() can be called only on an rvalue.
    return std::move(c).faults();
}

// Goes through every melee and gun id and returns the total. A skeleton the registry does not find
// counts as one fault, and its rules are skipped.
int HeroSkeletonRules::CheckRegistered() {
    auto& registry = engine::SkeletonDataRegistry::Current();
    int faults = 0;
    const auto check = [&](const std::string& name, Kind kind, int id) {
        auto data = registry.Find(name);
        if (!data) {
            ++faults;
            return;
        }
        for (const std::string& f : Check(*data, kind, id)) {
            engine::Log::Error("hero skeleton {}", f);
            ++faults;
        }
    };
    for (int id = 0; id < WeaponKind::kCount; ++id)
        check("Wp/" + std::to_string(id), Kind::Melee, id);
    for (int id = 0; id < GunKind::kCount; ++id)
        check("Gun/" + std::to_string(id), Kind::Gun, id);
    return faults;
}

// The check receives every skeleton the registry loads, so it first has to work out whether the
// name is one of the hero's. A name that matches no prefix and id is ignored.
void HeroSkeletonRules::CheckWhenLoaded() {
    engine::SkeletonDataRegistry::Current().SetLoadCheck(
        "hero", [](const std::string& name, const engine::SkeletonData& data) {
            for (const auto& [prefix, kind, count] :
                 {std::tuple{"Wp/", Kind::Melee, WeaponKind::kCount}, std::tuple{"Gun/", Kind::Gun, GunKind::kCount}})
                for (int id = 0; id < count; ++id)
                    if (name == prefix + std::to_string(id))
                        for (const std::string& f : Check(data, kind, id))
                            engine::Log::Error("hero skeleton {}", f);
        });
}

// Effects are not held to the hero's shared animations, so Common is not run; only the event names
// and the one named animation are tested.
std::vector<std::string> HeroSkeletonRules::CheckEffect(const SkeletonData& data, const std::string& animation,
                                                        bool hits) {
    Checker c(data);
    c.KnownEvents();
    if (const AnimationData* a = c.Require(animation)) {
        if (a->loop) c.Fault("effect animation \"{}\" loops, so it would never end", animation);
        if (hits)
            c.Shoots(a);
        else if (FirstEvent(*a, "attack"))
            c.Fault("effect animation \"{}\" must not carry \"attack\"", animation);
    }
    return std::move(c).faults();
}

void HeroSkeletonRules::CheckRegisteredEffect(const std::string& name, const std::string& animation, bool hits) {
    // The check is stored under a key that includes the effect's name, which keeps it apart from
    // the hero's. The lambda captures copies because it runs after this call's arguments may be
    // gone.
    engine::SkeletonDataRegistry::Current().SetLoadCheck(
        "effect " + name, [name, animation, hits](const std::string& loaded, const engine::SkeletonData& data) {
            if (loaded != name) return;
            for (const std::string& f : CheckEffect(data, animation, hits))
                engine::Log::Error("effect skeleton {}", f);
        });
}
