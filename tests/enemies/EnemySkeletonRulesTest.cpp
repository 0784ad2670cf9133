// The skeletons shipped for every kind keep the rules the enemy's AI relies on, and each rule catches the
// fault it is there for.
#include "enemies/EnemySkeletonRules.h"
#include "content/templates/EnemyTemplates.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::SkeletonData;

// Reads skeletons from the registry and runs the rule checker over them twice over: as shipped,
// where the fault list must be empty, and as a copy damaged by one edit, where a given piece of
// text must turn up in the faults. Skeletons are looked up by kind for Check and by name for
// CheckNamed. The fault list is flattened into one string, which serves both for the text search
// and as the failure message. Each test resets the world before its first lookup.
std::string Joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults)
        out += f + "\n";
    return out;
}

// Returns a copy, so a test may damage the result without touching the registry's entry. A missing
// skeleton is recorded as a failure and an empty one is returned: googletest's fatal asserts can't
// be used in a function that returns a value.
SkeletonData Shipped(int kind) {
    auto data = engine::SkeletonDataRegistry::Current().Find(EnemySkeletonRules::SkeletonName(kind));
    EXPECT_NE(data, nullptr) << kind;
    return data ? *data : SkeletonData{};
}

engine::AnimationEvent Event(const std::string& name, float time) {
    engine::AnimationEvent e;
    e.name = name;
    e.time = time;
    return e;
}

// The reference points into the skeleton passed in, so edits through it change that skeleton; it
// must not be kept across an erase from the animations. An unknown name fails the test but still
// yields the first animation, so the caller can go on.
engine::AnimationData& Anim(SkeletonData& d, const std::string& name) {
    for (auto& a : d.animations)
        if (a.name == name) return a;
    ADD_FAILURE() << "no " << name;
    return d.animations.front();
}

TEST(EnemySkeletonRules, EveryShippedKindKeepsTheRules) {
    engine::World::Reset();
    for (const int kind : content::EnemyKinds()) {
        SCOPED_TRACE(kind);
        const auto faults = EnemySkeletonRules::Check(Shipped(kind), kind);
        EXPECT_TRUE(faults.empty()) << Joined(faults);
    }
}

TEST(EnemySkeletonRules, EachRuleCatchesItsFault) {
    // One edit and a piece of the message it must lead to. The piece is searched for, not compared
    // whole, so an edit that breaks further rules as well still passes.
    struct Case {
        const char* name;
        int kind;
        std::function<void(SkeletonData&)> breakIt;
        const char* fault;
    };
    const Case cases[] = {
        {"a missing get-up", 5,
         [](SkeletonData& d) { std::erase_if(d.animations, [](auto& a) { return a.name == "up"; }); },
         "no animation \"up\""},
        {"the bomber without its runs", 11,
         [](SkeletonData& d) { std::erase_if(d.animations, [](auto& a) { return a.name == "run3"; }); },
         "no animation \"run3\""},
        {"an attack without a hit", 0, [](SkeletonData& d) { Anim(d, "attack1").events.clear(); }, "no hit event"},
        {"an unknown event", 2, [](SkeletonData& d) { Anim(d, "attack1").events.push_back(Event("atack", 0.1f)); },
         "not one the enemy knows"},
        {"the combo going on before the hit", 40,
         [](SkeletonData& d) {
             // The whole event list is replaced, so no shipped event can satisfy the rule.
             // "chuyen" at 0.1 lies before the hit at 0.3, the wrong way round.
             Anim(d, "attack2").events = {Event("chuyen", 0.1f), Event("attack", 0.3f)};
         },
         "comes after"},
        {"the combo not chained", 40, [](SkeletonData& d) { Anim(d, "attack3").events = {Event("attack", 0.3f)}; },
         "has no \"chuyen\""},
        {"the combo going on at the very end", 40,
         [](SkeletonData& d) {
             // The order is right here, hit at 0.3 and "chuyen" at 0.7, so what is left to
             // complain of is the end of the animation. The case depends on the length of the
             // shipped "attack1": a longer one would need a later time.
             Anim(d, "attack1").events = {Event("attack1", 0.3f), Event("chuyen", 0.7f)};
         },
         "does not come before its end"},
        {"a lunge lost", 8, [](SkeletonData& d) { Anim(d, "attack1").events = {Event("attack", 0.4f)}; },
         "no lunge event \"footstep\""},
        {"the beam boss's lunge lost", 39, [](SkeletonData& d) { Anim(d, "attack1").events = {Event("attack", 0.4f)}; },
         "no lunge event \"attack1\""},
        {"a flame that never goes out", 34,
         [](SkeletonData& d) { Anim(d, "attack2").events = {Event("attack", 0.2f)}; }, "does not put its flame out"},
        {"the bombard boss without its charge", 41,
         [](SkeletonData& d) { std::erase_if(d.animations, [](auto& a) { return a.name == "attack4_2"; }); },
         "no animation \"attack4_2\""},
        {"the last boss without its rain", 46,
         [](SkeletonData& d) { std::erase_if(d.animations, [](auto& a) { return a.name == "skill2"; }); },
         "no animation \"skill2\""},
        {"a shock wave of two bands", 44,
         [](SkeletonData& d) {
             // Two hits give the count in the message, "has 2", against the 3 the class needs.
             Anim(d, "attack2").events = {Event("attack", 0.3f), Event("attack", 0.6f)};
         },
         "has 2 \"attack\" events; its class needs 3"},
        {"a bombard of one seed", 41, [](SkeletonData& d) { Anim(d, "attack3").events = {Event("attack", 0.3f)}; },
         "needs 2 or more"},
        {"a combo without its pull", 42, [](SkeletonData& d) { Anim(d, "attack4").events = {Event("attack1", 0.3f)}; },
         "\"attackS\" events"},
        {"a push-back lost", 43, [](SkeletonData& d) { Anim(d, "attack1").events = {Event("attack", 0.3f)}; },
         "\"attack1\" events"},
        {"an event a class does not know", 45,
         [](SkeletonData& d) { Anim(d, "attack1").events.push_back(Event("chuyen", 0.5f)); },
         "not one the class knows"},
    };
    engine::World::Reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's damage out of the next.
        SkeletonData data = Shipped(c.kind);
        c.breakIt(data);
        const std::string faults = Joined(EnemySkeletonRules::Check(data, c.kind));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    }
}

TEST(EnemySkeletonRules, TheSecondTwinTheEggAndTheColumnKeepTheirClassesRules) {
    engine::World::Reset();
    for (const std::string& name : EnemySkeletonRules::NamedSkeletons()) {
        SCOPED_TRACE(name);
        auto data = engine::SkeletonDataRegistry::Current().Find(name);
        // Fatal, because the pointer is dereferenced right below; a missing name ends the whole
        // test, the twin's check included.
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(EnemySkeletonRules::CheckNamed(*data, name).empty())
            << Joined(EnemySkeletonRules::CheckNamed(*data, name));
        // The copy keeps the registry's skeleton whole for later lookups.
        SkeletonData broken = *data;
        std::erase_if(broken.animations, [](auto& a) { return a.name == "idle"; });
        EXPECT_NE(Joined(EnemySkeletonRules::CheckNamed(broken, name)).find("no animation \"idle\""),
                  std::string::npos);
    }
    auto twin = *engine::SkeletonDataRegistry::Current().Find("enemy/452");
    // Added to the shipped events, not put in their place: the loop above has found this skeleton
    // free of faults, so one more "attack" exceeds the one its class needs.
    Anim(twin, "attack2").events.push_back(Event("attack", 0.6f));
    EXPECT_NE(Joined(EnemySkeletonRules::CheckNamed(twin, "enemy/452")).find("its class needs 1"), std::string::npos)
        << "one bomb in the air at a time";
}

} // namespace
