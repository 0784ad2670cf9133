// Skeleton files: the sample skeleton, the faults a file can have, and how the folder load treats them.
#include "platform/anim/SkeletonJson.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::Scenario;
using testing_support::TempDir;

namespace {

// A small sound file: one slot without attachments and one animation with a duration. Whatever it
// leaves out (skins, events, loop, anchor) is therefore optional.
const char* kGood = R"({"slots": [{"name": "body"}], "animations": {"idle": {"duration": 1}}})";

TEST(AnimJson, SampleSkeletonLoadsWithItsSlotsSkinsAndEvents) {
    Scenario world;
    auto demo = SkeletonDataRegistry::Current().Find("demo");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->slots.size(), 3u);
    EXPECT_EQ(demo->slots[2].name, "weapon");
    EXPECT_EQ(demo->slots[2].defaultAttachment, "sword");
    const Attachment* axe = demo->slots[2].FindAttachment("axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_FLOAT_EQ(axe->width, 0.6f);
    ASSERT_TRUE(axe->color.has_value());
    // The expected red is a hex byte scaled to the range 0 to 1: 0xb0 is 176, and 176 / 255 is
    // about 0.69. The small tolerance allows for rounding in that division.
    EXPECT_NEAR(axe->color->r, 0xb0 / 255.f, 1e-6f);
    ASSERT_NE(demo->FindSkin("brute"), nullptr);
    for (const char* name : {"idle", "run", "attack1"})
        EXPECT_NE(demo->FindAnimation(name), nullptr) << name;
    EXPECT_TRUE(demo->FindAnimation("idle")->loop);
    const AnimationData* attack = demo->FindAnimation("attack1");
    EXPECT_FALSE(attack->loop);
    ASSERT_EQ(attack->events.size(), 2u);
    const AnimationEvent& hit = attack->events[0];
    EXPECT_EQ(hit.name, "attack");
    EXPECT_FLOAT_EQ(hit.time, 0.2f);
    EXPECT_EQ(hit.intValue, 1);
    EXPECT_FLOAT_EQ(hit.floatValue, 1.5f);
    EXPECT_EQ(hit.stringValue, "slash");
}

// The anchor is an optional pair in the order x, y. A slot that leaves it out has no value at all,
// which keeps it distinct from an anchor at (0, 0).
TEST(AnimJson, ASlotMaySayWhereTheFigureShowsIt) {
    std::string error;
    auto data = SkeletonJson::Parse(
        R"({"slots": [{"name": "hat", "at": [0.1, 1.5]}, {"name": "body"}], "animations": {"i": {"duration": 1}}})",
        "anchored", error);
    ASSERT_TRUE(data) << error;
    ASSERT_TRUE(data->slots[0].at.has_value());
    EXPECT_FLOAT_EQ(data->slots[0].at->x, 0.1f);
    EXPECT_FLOAT_EQ(data->slots[0].at->y, 1.5f);
    EXPECT_FALSE(data->slots[1].at.has_value());
}

// The file lists late (0.9), first (0.1), second (0.1). Sorting by time moves late to the end, and
// the tie at 0.1 must keep first before second, so the sort has to be stable.
TEST(AnimJson, EventsAreSortedByTimeKeepingFileOrderAmongEqualTimes) {
    std::string error;
    auto data = SkeletonJson::Parse(R"({"slots": [], "animations": {"a": {"duration": 1, "events": [
        {"name": "late", "time": 0.9}, {"name": "first", "time": 0.1}, {"name": "second", "time": 0.1}]}}})",
                                    "sorted", error);
    ASSERT_TRUE(data) << error;
    const auto& ev = data->animations[0].events;
    EXPECT_EQ(ev[0].name, "first");
    EXPECT_EQ(ev[1].name, "second");
    EXPECT_EQ(ev[2].name, "late");
}

// One faulty file and the words its refusal must contain. The first field becomes part of a test
// name, so it has to be unique in the list and made of letters, digits or underscores.
struct BadFile {
    const char* what;
    const char* text;
    const char* reason; // part of the error
};

// Adds nothing to the base; it exists so that the cases below can be bound to this suite by name.
class AnimJsonBad : public ::testing::TestWithParam<BadFile> {};

TEST_P(AnimJsonBad, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(SkeletonJson::Parse(GetParam().text, "bad", error));
    // Looks for a fragment instead of comparing the whole message, so the wording around it may
    // change. The fragment still ties the refusal to the intended fault and not to some other one.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each text holds one fault and is otherwise sound, so the expected reason has no rival. Many
// reasons start with the path to the faulty value, counted from 0: in AnchorText the pair is [1,
// "up"], its first entry is fine, and the error names slots[0].at[1]. For the time limits, an
// event at 1.5 or at -0.1 falls outside a duration of 1. The lambda at the end turns each case's
// first field into the last part of its test name.
INSTANTIATE_TEST_SUITE_P(
    AnimFiles, AnimJsonBad,
    ::testing::Values(
        BadFile{"NotJson", R"({"slots": [)", "not valid JSON"}, BadFile{"RootArray", R"([1, 2])", "must be an object"},
        BadFile{"NoSlots", R"({"animations": {"idle": {"duration": 1}}})", "has no \"slots\""},
        BadFile{"SlotsNotArray", R"({"slots": {}, "animations": {"idle": {"duration": 1}}})",
                "slots: must be an array"},
        BadFile{"SlotWithoutName", R"({"slots": [{}], "animations": {"idle": {"duration": 1}}})",
                "slots[0]: has no \"name\""},
        BadFile{"SlotTwice", R"({"slots": [{"name": "a"}, {"name": "a"}], "animations": {"i": {"duration": 1}}})",
                "slot 'a' is declared twice"},
        BadFile{"UndeclaredDefault",
                R"({"slots": [{"name": "a", "attachment": "x"}], "animations": {"i": {"duration": 1}}})",
                "does not declare"},
        BadFile{"AttachmentTwice",
                R"({"slots": [{"name": "a", "attachments": ["x", "x"]}], "animations": {"i": {"duration": 1}}})",
                "declares attachment 'x' twice"},
        BadFile{
            "NegativeWidth",
            R"({"slots": [{"name": "a", "attachments": [{"name": "x", "width": -1}]}], "animations": {"i": {"duration": 1}}})",
            "negative size"},
        BadFile{
            "BadColour",
            R"({"slots": [{"name": "a", "attachments": [{"name": "x", "color": "red"}]}], "animations": {"i": {"duration": 1}}})",
            "slots[0].attachments[0].color"},
        BadFile{"AnchorOneNumber", R"({"slots": [{"name": "a", "at": [1]}], "animations": {"i": {"duration": 1}}})",
                "slots[0].at: must be [x, y]"},
        BadFile{"AnchorText", R"({"slots": [{"name": "a", "at": [1, "up"]}], "animations": {"i": {"duration": 1}}})",
                "slots[0].at[1]: must be a number"},
        BadFile{"MisspeltKey", R"({"slots": [], "animations": {"i": {"duration": 1, "evnets": []}}})",
                "unknown key 'evnets'"},
        BadFile{"NoAnimations", R"({"slots": []})", "has no \"animations\""},
        BadFile{"EmptyAnimations", R"({"slots": [], "animations": {}})", "at least one"},
        BadFile{"NoDuration", R"({"slots": [], "animations": {"i": {}}})", "animations.i: has no \"duration\""},
        BadFile{"ZeroDuration", R"({"slots": [], "animations": {"i": {"duration": 0}}})", "must be above 0"},
        BadFile{"DurationText", R"({"slots": [], "animations": {"i": {"duration": "1s"}}})",
                "animations.i.duration: must be a number"},
        BadFile{"LoopText", R"({"slots": [], "animations": {"i": {"duration": 1, "loop": "yes"}}})", "true or false"},
        BadFile{"EventPastEnd",
                R"({"slots": [], "animations": {"i": {"duration": 1, "events": [{"name": "e", "time": 1.5}]}}})",
                "event 'e' at 1.5 lies outside"},
        BadFile{"EventBeforeStart",
                R"({"slots": [], "animations": {"i": {"duration": 1, "events": [{"name": "e", "time": -0.1}]}}})",
                "lies outside"},
        BadFile{"EventWithoutName", R"({"slots": [], "animations": {"i": {"duration": 1, "events": [{"time": 0.5}]}}})",
                "events[0]: has no \"name\""},
        BadFile{
            "EventIntFraction",
            R"({"slots": [], "animations": {"i": {"duration": 1, "events": [{"name": "e", "time": 0, "int": 1.5}]}}})",
            "events[0].int: must be a whole number"},
        BadFile{"SkinUnknownSlot",
                R"({"slots": [], "skins": {"s": {"hat": "x"}}, "animations": {"i": {"duration": 1}}})",
                "skin 's' names slot 'hat'"},
        BadFile{"SkinUnknownAttachment",
                R"({"slots": [{"name": "hat"}], "skins": {"s": {"hat": "x"}}, "animations": {"i": {"duration": 1}}})",
                "puts attachment 'x' on slot 'hat'"}),
    [](const auto& info) { return std::string(info.param.what); });

// Creates the parent folders first, because an ofstream does not make them and would fail to open
// enemy/31.json. The temporary stream closes before the function returns, so a folder load that
// follows sees the full text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(AnimJson, FolderLoadRegistersSoundFilesAndLogsEachBadOneWithItsPathAndReason) {
    Scenario world;
    TempDir dir;
    Write(dir.path() / "good.json", kGood);
    // A file in a subfolder is registered under its path relative to the loaded folder, with a
    // forward slash and without the extension: enemy/31.json becomes enemy/31.
    Write(dir.path() / "enemy" / "31.json", kGood);
    Write(dir.path() / "broken.json", "{ nope");
    // Valid JSON with an unsound duration, so this file gets past the parser and is refused by a
    // rule on its content, unlike broken.json.
    Write(dir.path() / "short.json", R"({"slots": [], "animations": {"i": {"duration": -1}}})");
    Write(dir.path() / "notes.txt", "not a skeleton");
    auto& registry = SkeletonDataRegistry::Current();
    Log::StartCapture();
    // The result counts the skeletons registered, here good and enemy/31. The two bad files do not
    // stop the load, and notes.txt is not counted.
    EXPECT_EQ(registry.LoadFolder(dir.path()), 2);
    Log::StopCapture();
    EXPECT_TRUE(registry.Contains("good"));
    EXPECT_TRUE(registry.Contains("enemy/31"));
    EXPECT_FALSE(registry.Contains("broken"));
    EXPECT_FALSE(registry.Contains("short"));
    // Each flag needs the file name and the reason in the same log line. Two separate searches
    // over the whole log would also pass if a reason were logged against the wrong file.
    bool brokenLogged = false, shortLogged = false;
    for (const auto& line : Log::Captured()) {
        brokenLogged |=
            line.text.find("broken.json") != std::string::npos && line.text.find("not valid JSON") != std::string::npos;
        shortLogged |=
            line.text.find("short.json") != std::string::npos && line.text.find("must be above 0") != std::string::npos;
    }
    EXPECT_TRUE(brokenLogged);
    EXPECT_TRUE(shortLogged);
}

TEST(AnimJson, RegistryKeepsCodeRegisteredDataAndRejectsUnsoundData) {
    Scenario world;
    auto& registry = SkeletonDataRegistry::Current();
    SkeletonData own;
    own.name = "demo";
    // The values are name, duration, loop and events. Its single animation, "only", is what tells
    // this data from the folder's demo in the check below.
    own.animations = {{"only", 1.f, true, {}}};
    ASSERT_TRUE(registry.Register(own));
    EXPECT_NE(registry.Find("demo")->FindAnimation("only"), nullptr); // the folder's demo does not replace it

    SkeletonData bad;
    bad.name = "bad";
    AnimationEvent late;
    late.name = "late";
    // Lies past the animation's duration of 1, so data built in code is held to the same time
    // limit as data read from a file.
    late.time = 2.f;
    bad.animations = {{"a", 1.f, false, {late}}};
    Log::StartCapture();
    EXPECT_FALSE(registry.Register(bad));
    // Looking up an unknown name returns null and also logs it, which is why this call sits inside
    // the capture.
    EXPECT_EQ(registry.Find("missing"), nullptr);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("event 'late'"));
    EXPECT_TRUE(Log::CapturedContains("'missing' is not registered"));
    EXPECT_FALSE(registry.Contains("bad"));
}

TEST(AnimJson, TheShippedFolderIsReadOneSkeletonAtATimeUntilEveryNameIsAsked) {
    Scenario world;
    auto& registry = SkeletonDataRegistry::Current();
    std::vector<std::string> checked;
    // The check is called with each skeleton as it is read, so the list records what was loaded
    // and in which order.
    registry.SetLoadCheck("test", [&](const std::string& name, const SkeletonData&) { checked.push_back(name); });
    ASSERT_NE(registry.Find("Wp/0"), nullptr);
    // The second lookup must be answered from memory: another read would call the check again and
    // put a second entry in the list.
    ASSERT_NE(registry.Find("Wp/0"), nullptr);
    EXPECT_EQ(checked, std::vector<std::string>{"Wp/0"}) << "read once, and only the one asked for";
    Log::StartCapture();
    // Names are taken literally and not resolved as paths. "Wp/../Wp/1" and "./demo" would lead
    // back into the folder, yet they are refused like the absolute path and the one that starts by
    // leaving the folder. The empty name and the plain unknown "Wp/none" give null as well.
    for (const char* outside : {"../skeletons/Wp/0", "/etc/passwd", "Wp/../Wp/1", "./demo", "", "Wp/none"})
        EXPECT_EQ(registry.Find(outside), nullptr) << outside;
    Log::StopCapture();
    EXPECT_EQ(checked.size(), 1u) << "no name outside the folder's own is read";
    // Every name reads the rest of the folder; each skeleton is checked once.
    const std::vector<std::string> names = registry.Names();
    EXPECT_GT(names.size(), 20u);
    // The files may be read in any order, so a copy is sorted before the comparison. Names must
    // itself come back sorted. A skeleton checked twice, or one that skipped the check, would make
    // the two lists differ.
    std::vector<std::string> sorted = checked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);
    // A check set later sees what is already here.
    int seen = 0;
    // Setting a check runs it at once over the skeletons already loaded: the count is compared
    // straight afterwards, with no lookup in between. It has its own key, "later", beside "test".
    registry.SetLoadCheck("later", [&](const std::string&, const SkeletonData&) { ++seen; });
    EXPECT_EQ(seen, static_cast<int>(names.size()));
}

TEST(AnimJson, UnknownSkeletonLeavesTheComponentAsItWas) {
    Scenario world;
    auto* skel = GameObject::Create("fig")->AddComponent<SkeletonAnimation>("demo");
    ASSERT_TRUE(skel->valid());
    Log::StartCapture();
    // A failed Initialize must not clear anything first. The component still reports demo, and its
    // state still accepts demo's run animation, so both the data and the playback state outlive
    // the refusal.
    EXPECT_FALSE(skel->Initialize("nobody"));
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("nobody"));
    EXPECT_EQ(skel->dataName(), "demo");
    EXPECT_NE(skel->state.SetAnimation(0, "run", true), nullptr);
}

} // namespace
