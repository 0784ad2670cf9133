/*
 * Measures enemy skeletons against what the enemy code plays and listens for, and returns each
 * broken rule as a line of text. Check and CheckNamed each build a short-lived Checker, which
 * collects its findings in faults and never stops at the first one. A skeleton listed in
 * ClassSkeletons is held to its own entry; a kind without an entry goes through the common rules
 * in Run. Kinds that wear an outfit are checked for their slots as well. CheckWhenLoaded hooks
 * both checks into the current skeleton registry, so the faults reach the log when a skeleton is
 * read.
 */
#include "enemies/EnemySkeletonRules.h"

#include "enemies/Boss41.h"
#include "enemies/Boss42.h"
#include "enemies/Boss43.h"
#include "enemies/Boss44.h"
#include "enemies/Boss45.h"
#include "enemies/Boss452.h"
#include "enemies/Boss46.h"
#include "enemies/EggController.h"
#include "enemies/EnemyKind.h"
#include "enemies/Rocket.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <spdlog/fmt/fmt.h>

namespace {

using engine::AnimationData;
using engine::AnimationEvent;

constexpr const char* kEvents[] = {"attack", "attack1", "attack2", "attack3", "footstep", "chuyen", "end"};
// The events that count as a hit. "attack3" is a known event but not a hit, so an attack carrying
// only "attack3" is still reported.
constexpr const char* kHits[] = {"attack", "attack1", "attack2"};
constexpr const char* kEveryKind[] = {"idle", "run", "attack1", "attack2", "up", "fall", "die"};

// Class skeletons have their own vocabulary: "attackS" is accepted only here, while "chuyen" and
// "end" are faults on them.
constexpr const char* kClassEvents[] = {"attack", "attack1", "footstep", "attackS"};
constexpr int kAnyNumber = std::numeric_limits<int>::max();

// An animation a class plays must carry from ATLEAST to ATMOST events of a name.
struct EventNeed {
    const char* animation;
    const char* event;
    int atLeast;
    // Left out, it sets no upper limit: {"attack1", "attack", 1} accepts one event or five, while
    // {"attack2", "attack", 3, 3} accepts exactly three.
    int atMost = kAnyNumber;
};

// A skeleton run by a class of its own: what the class plays and the events its attacks are made of.
struct ClassSkeleton {
    std::string name;
    // A view and not a copy, so it must point at an array that lives as long as the table, as the
    // static kPlays arrays do.
    std::span<const char* const> plays;
    std::vector<EventNeed> events;
};

const std::vector<ClassSkeleton>& ClassSkeletons() {
    // Built on the first call and constant from then on, so the pointers that ClassSkeletonNamed
    // returns into it stay valid.
    static const std::vector<ClassSkeleton> table{
        {"enemy/41",
         Boss41::kPlays,
         {{"attack1", "attack", 1}, {"attack2", "attack", 1}, {"attack2", "footstep", 1}, {"attack3", "attack", 2}}},
        {"enemy/42",
         Boss42::kPlays,
         {{"attack1", "attack", 1},
          {"attack2", "attack", 1},
          {"attack3", "attack", 2},
          {"attack3", "footstep", 1},
          {"attack4", "attack1", 2},
          {"attack4", "attackS", 1}}},
        {"enemy/43", Boss43::kPlays, {{"attack1", "attack1", 1}, {"attack2", "attack", 1}, {"attack3", "attack", 1}}},
        // The shock wave is three bands, one event each.
        {"enemy/44", Boss44::kPlays, {{"attack1", "attack", 1}, {"attack2", "attack", 3, 3}, {"attack3", "attack", 1}}},
        {"enemy/45",
         Boss45::kPlays,
         {{"attack1", "attack", 1}, {"attack2", "attack", 1}, {"attack2", "footstep", 1}, {"attack3", "attack", 1}}},
        // One bomb in the air at a time: one throw per attack.
        {"enemy/452", Boss452::kPlays, {{"attack1", "attack", 1}, {"attack2", "attack", 1, 1}}},
        // One rain per skill.
        {"enemy/46",
         Boss46::kPlays,
         {{"attack", "attack", 1}, {"skill1", "attack", 1}, {"skill2", "attack", 1, 1}, {"skill3", "attack", 1}}},
        {"enemy/egg", EggController::kPlays, {{"attack", "attack", 1}}},
        {"enemy/column", Rocket::kPlays, {}},
    };
    return table;
}

// The name must match exactly. With nullptr, Check falls back to the common rules, while
// CheckNamed checks nothing.
const ClassSkeleton* ClassSkeletonNamed(const std::string& name) {
    for (const ClassSkeleton& c : ClassSkeletons())
        if (c.name == name) return &c;
    return nullptr;
}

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

// Keeps a reference to the skeleton data, so it must not outlive the call that was given that
// data.
class Checker {
  public:
    Checker(const engine::SkeletonData& data, int kind)
        : data_(data), kind_(kind), who_(fmt::format("enemy kind {}", kind)) {}
    Checker(const engine::SkeletonData& data, std::string who) : data_(data), who_(std::move(who)) {}

    // Records a missing animation and carries on, so one pass over a skeleton lists all its
    // faults.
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
        // Only bosses 31 to 40 get this far: 41 to 46 have entries in ClassSkeletons and go
        // through RunClass.
        if (EnemyKind::IsBoss(kind_)) Require("attack3");
        if (kind_ == EnemyKind::kBossKorvath) Require("attack4");
        for (const auto& a : data_.animations) {
            for (const auto& e : a.events)
                if (!OneOf(e.name, kEvents))
                    Fault(fmt::format("animation \"{}\": event \"{}\" is not one the enemy knows", a.name, e.name));
            // This looks at the animations the skeleton has, so an ordinary kind that happens to
            // carry an "attack3" needs a hit event in it too, although nothing requires the
            // animation itself.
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

    // A skeleton of a class of its own: every animation the class plays, its events, no name it does not know.
    void RunClass(const ClassSkeleton& c) {
        for (const char* name : c.plays)
            Require(name);
        for (const EventNeed& need : c.events) {
            const AnimationData* a = data_.FindAnimation(need.animation);
            // Nothing to count. An absent animation is reported by the loop over plays above, if
            // the class lists it there.
            if (!a) continue;
            const auto n = std::count_if(a->events.begin(), a->events.end(),
                                         [&](const AnimationEvent& e) { return e.name == need.event; });
            // For "enemy/44", an "attack2" with two or four "attack" events is a fault, since the
            // limits are 3 and 3. For "enemy/41", an "attack3" with four passes, since it only has
            // a minimum of 2.
            if (n < need.atLeast || n > need.atMost)
                Fault(fmt::format("animation \"{}\" has {} \"{}\" events; its class needs {}{}", need.animation, n,
                                  need.event, need.atLeast, need.atMost == need.atLeast ? "" : " or more"));
        }
        // Covers every animation in the skeleton, including those the class does not play.
        for (const auto& a : data_.animations)
            for (const auto& e : a.events)
                if (!OneOf(e.name, kClassEvents))
                    Fault(fmt::format("animation \"{}\": event \"{}\" is not one the class knows", a.name, e.name));
    }

    // An outfit's pictures show only on slots that say where on the figure they sit.
    void OutfitSlots() {
        for (const char* slot : EnemySkeletonRules::WearSlots()) {
            const auto found = std::find_if(data_.slots.begin(), data_.slots.end(),
                                            [slot](const engine::SlotData& s) { return s.name == slot; });
            if (found == data_.slots.end())
                Fault(fmt::format("has no outfit slot \"{}\"", slot));
            else if (!found->at)
                Fault(fmt::format("outfit slot \"{}\" does not say where it sits (\"at\")", slot));
        }
    }

    std::vector<std::string> faults;

  private:
    // The combo goes on from "chuyen": it must come after the hit and before the attack ends.
    void Chained(const std::string& name) {
        // Reports at most one fault per attack. In an attack 1.0 long, a hit at 0.4 and "chuyen"
        // at 0.6 pass; "chuyen" at 1.0 is a fault because it must come strictly before the end,
        // and so is a hit at 0.7. A hit at the same moment as "chuyen" passes.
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
        // A missing animation is passed over in silence here, because Run has already reported it
        // through Require.
        if (const AnimationData* a = data_.FindAnimation(name); a && !FirstEvent(*a, event))
            Fault(fmt::format("attack \"{}\" has no lunge event \"{}\"", name, event));
    }

    void Flame(const std::string& name) {
        const AnimationData* a = data_.FindAnimation(name);
        if (!a) return;
        const AnimationEvent* lit = FirstEvent(*a, "attack");
        const AnimationEvent* end = FirstEvent(*a, "end");
        // With "attack" at 0.5, an "end" at 0.4 is a fault and one at 0.5 or later passes. Without
        // an "attack" event only the presence of "end" is tested.
        if (!end || (lit && end->time < lit->time))
            Fault(fmt::format("flame attack \"{}\" does not put its flame out after lighting it", name));
    }

    void Fault(const std::string& text) { faults.push_back(fmt::format("{}: {}", who_, text)); }

    const engine::SkeletonData& data_;
    // Stays -1 when the checker is made from a name, which matches no kind.
    int kind_ = -1;
    std::string who_;
};

} // namespace

std::vector<std::string> EnemySkeletonRules::Check(const engine::SkeletonData& data, int kind) {
    Checker c(data, kind);
    // Kind 45 becomes "enemy/45", which has an entry and takes the first branch; kind 8 becomes
    // "enemy/8", which has none and takes the common rules.
    if (const ClassSkeleton* own = ClassSkeletonNamed(SkeletonName(kind)))
        c.RunClass(*own);
    else
        c.Run();
    // Bare kinds, which are 15, 16, 17 and the bosses, have no outfit to place, so missing slots
    // are no fault for them.
    if (!EnemyKind::IsBare(kind)) c.OutfitSlots();
    // A member of a local is not moved by a plain return, so the move saves copying the list.
    return std::move(c.faults);
}

const std::array<const char*, EnemySkeletonRules::kWearSlotCount>& EnemySkeletonRules::WearSlots() {
    // The order is part of the contract: outfits are dressed by position in this array, so a new
    // slot must keep the others in place and raise kWearSlotCount.
    static constexpr std::array<const char*, kWearSlotCount> names{"wear_head", "wear_neck", "wear_hand", "wear_hand2",
                                                                   "wear_trim", "wear_leg",  "wear_leg2"};
    return names;
}

// A name without an entry in ClassSkeletons gives an empty list, so a name added to NamedSkeletons
// needs an entry there to be checked.
std::vector<std::string> EnemySkeletonRules::CheckNamed(const engine::SkeletonData& data, const std::string& name) {
    Checker c(data, name);
    if (const ClassSkeleton* own = ClassSkeletonNamed(name)) c.RunClass(*own);
    return std::move(c.faults);
}

const std::vector<std::string>& EnemySkeletonRules::NamedSkeletons() {
    static const std::vector<std::string> names{"enemy/452", "enemy/egg", "enemy/column"};
    return names;
}

void EnemySkeletonRules::CheckWhenLoaded(const std::vector<int>& kinds) {
    // The callback holds its own copy of kinds, because it runs at later loads, when the caller's
    // vector may be gone. It returns nothing, so a fault is logged and cannot turn the skeleton
    // down.
    engine::SkeletonDataRegistry::Current().SetLoadCheck(
        "enemy", [kinds](const std::string& name, const engine::SkeletonData& data) {
            std::vector<std::string> faults;
            // The list is assigned and not appended to, so a kind listed twice does not log its
            // faults twice.
            for (int kind : kinds)
                if (name == SkeletonName(kind)) faults = Check(data, kind);
            const auto& named = NamedSkeletons();
            if (std::find(named.begin(), named.end(), name) != named.end()) faults = CheckNamed(data, name);
            for (const std::string& fault : faults)
                engine::Log::Error("{}", fault);
        });
}
