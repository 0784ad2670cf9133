// The rules the hero's controls set for its skeletons: the shipped skeletons keep them, and each
// kind of broken skeleton is caught with a reason that names the fault.
#include "hero/HeroSkeletonRules.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Log.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = HeroSkeletonRules::Kind;

// The checker reports its faults through the log as well as by its count, so the log is captured
// around the call and each captured line becomes a failure of its own. A broken skeleton is then
// named in the checker's words. Anything else logged during the check fails the test too.
TEST(HeroSkeletonRules, EveryShippedHeroSkeletonKeepsTheRules) {
    testing_support::Scenario world;
    engine::Log::StartCapture();
    EXPECT_EQ(HeroSkeletonRules::CheckRegistered(), 0);
    engine::Log::StopCapture();
    for (const auto& line : engine::Log::Captured())
        ADD_FAILURE() << line.text;
}

// A copy of a shipped skeleton with one thing broken.
engine::SkeletonData Shipped(const std::string& name) {
    // The function returns by value, so the cases can break the result without touching the
    // skeleton held by the registry. A name the registry lacks is recorded as a failure and gives
    // empty data instead of dereferencing null.
    auto data = engine::SkeletonDataRegistry::Current().Find(name);
    EXPECT_NE(data, nullptr) << name;
    return data ? *data : engine::SkeletonData{};
}

// Gives a reference into the caller's skeleton, so edits through it change that copy. Adding or
// dropping animations afterwards can leave the reference dangling. An unknown name is recorded as
// a failure and the first animation stands in, so the list must not be empty.
engine::AnimationData& Anim(engine::SkeletonData& d, const std::string& name) {
    for (auto& a : d.animations)
        if (a.name == name) return a;
    ADD_FAILURE() << "no " << name;
    return d.animations.front();
}

// A name that is not there changes nothing and raises no failure here. In the table below such a
// slip shows up as zero faults where one is wanted.
void Drop(engine::SkeletonData& d, const std::string& name) {
    std::erase_if(d.animations, [&](const engine::AnimationData& a) { return a.name == name; });
}

// Removes every event of that name, not just the first, and the match is case sensitive: "attack"
// leaves "attackS" and "Attack" alone.
void DropEvent(engine::AnimationData& a, const std::string& event) {
    std::erase_if(a.events, [&](const engine::AnimationEvent& e) { return e.name == event; });
}

engine::AnimationEvent Event(const std::string& name, float time) {
    engine::AnimationEvent e;
    e.name = name;
    e.time = time;
    return e;
}

// Only the time changes and the event keeps its place in the list, so after a move the list may no
// longer be in time order.
void MoveEvent(engine::AnimationData& a, const std::string& event, float time) {
    for (auto& e : a.events)
        if (e.name == event) e.time = time;
}

TEST(HeroSkeletonRules, EachBrokenRuleIsNamed) {
    // The kind and id go to the checker apart from the skeleton's name, so all three must be kept
    // in step by hand. The fault is a part of the expected message, not the whole of it.
    struct Case {
        const char* skeleton;
        Kind kind;
        int id;
        std::function<void(engine::SkeletonData&)> breakIt;
        const char* fault;
    };
    // Each change must break exactly one rule, because the loop accepts exactly one fault. The
    // times are picked for that: "chuyen" in "attack1" at 0.4 still follows the "attack" at 0.15
    // but lies too near the end, while at 0.1 it has room before the end but comes before the
    // "attack".
    const std::vector<Case> cases = {
        {"Wp/4", Kind::Melee, 4, [](auto& d) { Drop(d, "attack3"); }, "has no animation \"attack3\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { Drop(d, "idle"); }, "has no animation \"idle\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { DropEvent(Anim(d, "attack2"), "chuyen"); },
         "chained attack \"attack2\" has no \"chuyen\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { MoveEvent(Anim(d, "attack1"), "chuyen", 0.4f); },
         "leaves less than 0.1 s before its end"},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { MoveEvent(Anim(d, "attack1"), "chuyen", 0.1f); },
         "\"attack\" at 0.15 comes after \"chuyen\" at 0.1"},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { DropEvent(Anim(d, "jumpatt1"), "down"); },
         "\"jumpatt1\" needs an \"attack\" and then a \"down\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { MoveEvent(Anim(d, "jumpatt1"), "attack", 0.45f); },
         "\"jumpatt1\": \"attack\" at 0.45 comes after \"down\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { Anim(d, "attack1").events.push_back(Event("Attack", 0.1f)); },
         "event \"Attack\" is not one the hero knows"},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { Anim(d, "skill1").events.push_back(Event("chuyen", 0.5f)); },
         "\"skill1\" must not carry \"chuyen\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { Anim(d, "run").events.push_back(Event("attack", 0.2f)); },
         "\"run\" must not carry \"attack\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { Drop(d, "skill3"); }, "has no animation \"skill3\""},
        {"Wp/4", Kind::Melee, 4, [](auto& d) { DropEvent(Anim(d, "skill3"), "attackS"); },
         "\"skill3\" must fire \"attackS\""},
        {"Wp/6", Kind::Melee, 6, [](auto& d) { DropEvent(Anim(d, "skill1"), "attackS"); },
         "\"skill1\" must fire \"attackS\""},
        {"Wp/11", Kind::Melee, 11, [](auto& d) { DropEvent(Anim(d, "skill2"), "attackS"); },
         "\"skill2\" must fire \"attackS\""},
        {"Wp/10", Kind::Melee, 10,
         [](auto& d) {
             // Dropping takes out all the "attack" events, so putting one back leaves exactly one,
             // which is one short of the two the rule asks for.
             DropEvent(Anim(d, "skill2"), "attack");
             Anim(d, "skill2").events.push_back(Event("attack", 0.2f));
         },
         "\"skill2\" needs two \"attack\" events"},
        {"Gun/0", Kind::Gun, 0, [](auto& d) { Drop(d, "swap"); }, "has no animation \"swap\""},
        {"Gun/0", Kind::Gun, 0, [](auto& d) { DropEvent(Anim(d, "attack3"), "chuyen"); },
         "chained attack \"attack3\" has no \"chuyen\""},
        {"Gun/2", Kind::Gun, 2, [](auto& d) { DropEvent(Anim(d, "attack1"), "attack"); },
         "\"attack1\" has no \"attack\" event"},
        {"Gun/5", Kind::Gun, 5, [](auto& d) { MoveEvent(Anim(d, "attack3"), "attackS", 0.2f); },
         "\"attack3\" must fire \"attackS\" within 0.1 s"},
        {"Gun/5", Kind::Gun, 5, [](auto& d) { Anim(d, "attack1").events.push_back(Event("chuyen", 0.2f)); },
         "\"attack1\" must not carry \"chuyen\""},
        {"Gun/9", Kind::Gun, 9, [](auto& d) { Drop(d, "idle2"); }, "has no animation \"idle2\""},
        {"Gun/10", Kind::Gun, 10, [](auto& d) { Drop(d, "attack_run_down"); }, "has no animation \"attack_run_down\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        testing_support::Scenario world;
        engine::SkeletonData data = Shipped(c.skeleton);
        // The untouched copy must pass first. Otherwise a fault found after the change could have
        // been there before it.
        ASSERT_TRUE(HeroSkeletonRules::Check(data, c.kind, c.id).empty()) << "shipped sound";
        c.breakIt(data);
        const std::vector<std::string> faults = HeroSkeletonRules::Check(data, c.kind, c.id);
        // The message picks an empty string when there are no faults, since front() on an empty
        // list is not allowed. The assertion also guards the two checks after it, which read the
        // first fault.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? std::string() : faults.front());
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        // A search backwards from position 0 can match only at the very start, so this asks that
        // the message begins with the skeleton's name.
        EXPECT_EQ(faults.front().rfind(c.skeleton, 0), 0u) << "names the skeleton";
    }
}

// The counterpart of the "Wp/4" case above: the same missing "skill3" is a fault for id 4 and must
// give no fault for id 0.
TEST(HeroSkeletonRules, ThePunchNeedsNoThirdSkill) {
    testing_support::Scenario world;
    engine::SkeletonData punch = Shipped("Wp/0");
    Drop(punch, "skill3");
    EXPECT_TRUE(HeroSkeletonRules::Check(punch, Kind::Melee, 0).empty());
}

} // namespace
