// The glyph table: entries checked as they load (a bad one is logged and left out, the rest stay), names of
// other entries and endings, and sprites drawn as their glyph over their face.
#include "support/UiFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/GlyphTable.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace engine;
using testing_support::Scenario;
using ui_test::RecordingCanvas;

namespace {

// Puts the sound and the unsound entries into one text and loads it once, which shows that a bad
// entry does not take its neighbours with it, wherever it stands among them.
TEST(GlyphTable, EachUnsoundEntryIsLoggedAndLeftOutAndTheSoundOnesStay) {
    Scenario world;
    // The entry as JSON, and a piece of the reason that must turn up in the log.
    struct Case {
        const char* entry;
        const char* why;
    };
    // The last three stand for names of other entries. "nothing" names no entry at all, and
    // "alias" is refused although it is sound itself: a name has to lead straight to a glyph, not
    // to a further name. The polygons fail once for too few corners and once for an odd number of
    // coordinates.
    const Case bad[] = {
        {R"({"shapes": [{"square": [0, 0, 1]}]})", "none of line, circle, ring, polygon"},
        {R"({"shapes": [{"line": [0, 0, 1, 1], "circle": [0, 0, 0.2]}]})", "both a line and a circle"},
        {R"({"shapes": [{"line": [0, 0, 1]}]})", "a line needs four coordinates"},
        {R"({"shapes": [{"line": [0, 0, 2, 1]}]})", "a line needs four coordinates from -1 to 1"},
        {R"({"shapes": [{"line": [0, 0, 1, 1], "width": 0}]})", "a width above 0"},
        {R"({"shapes": [{"line": [0, 0, 1, "1"]}]})", "not a number in range"},
        {R"({"shapes": [{"circle": [0, 0, 0.2], "tone": 2}]})", "not a number in range"},
        {R"({"shapes": [{"circle": [0, 0, 0.2], "width": 0.1}]})", "unknown key \"width\""},
        {R"({"shapes": [{"ring": [0, 0, 0]}]})", "a radius above 0"},
        {R"({"shapes": [{"polygon": [0, 0, 1, 1]}]})", "three to 32 corners"},
        {R"({"shapes": [{"polygon": [0, 0, 1, 1, 0.5]}]})", "three to 32 corners"},
        {R"({"shapes": [7]})", "a shape is not an object"},
        {R"({"face": "square"})", "face is none of box, round, none"},
        {R"({"face": "none"})", "neither a face nor shapes"},
        {R"({"tint": "red"})", "unknown key \"tint\""},
        {R"({"colour": "red"})", "colour is not [r, g, b] with each from 0 to 1"},
        {R"({"colour": [1, 0]})", "colour is not [r, g, b] with each from 0 to 1"},
        {R"({"colour": [1, 0, 2]})", "colour is not [r, g, b] with each from 0 to 1"},
        {R"("nothing")", "\"nothing\" is no sound glyph"},
        {R"("alias")", "\"alias\" is no sound glyph"},
        {R"(12)", "a glyph or the name of one"},
    };
    // The closing brace is left off here, so that the bad entries can be added to the same object.
    std::string text = R"({"good": {"face": "round", "shapes": [{"line": [-0.5, 0, 0.5, 0], "width": 0.1, "tone": -1},
                                                                  {"circle": [0, 0.2, 0.3]}, {"ring": [0, 0, 0.4]},
                                                                  {"polygon": [0, 0.5, 0.5, -0.5, -0.5, -0.5]}]},
                          "plain": {}, "alias": "good", "marker": {"colour": [1, 0, 0.5]})";
    // Each bad entry gets a name of its own from its index, which the checks below use to look it
    // up.
    for (size_t i = 0; i < std::size(bad); ++i)
        text += ", \"bad" + std::to_string(i) + "\": " + bad[i].entry;
    text += "}";
    GlyphTable table;
    Log::StartCapture();
    // Load returns how many entries it left out, not how many it kept.
    EXPECT_EQ(table.Load(text, "test"), static_cast<int>(std::size(bad)));
    Log::StopCapture();
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(table.Find("bad" + std::to_string(i)), nullptr) << bad[i].entry;
        // The closing quote after the number matters: without it a message about bad10 would also
        // pass for bad1.
        EXPECT_TRUE(Log::CapturedContains("\"bad" + std::to_string(i) + "\" left out: ")) << bad[i].entry;
        EXPECT_TRUE(Log::CapturedContains(bad[i].why)) << bad[i].entry;
    }
    const Glyph* good = table.Find("good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->face, Glyph::Face::Round);
    ASSERT_EQ(good->shapes.size(), 4u);
    EXPECT_EQ(good->shapes[0].kind, GlyphShape::Kind::Line);
    EXPECT_FLOAT_EQ(good->shapes[0].tone, -1.f);
    // Six coordinates make three corners.
    EXPECT_EQ(good->shapes[3].points.size(), 3u);
    // An entry without a colour leaves it unset and not at some default, so the drawing can tell
    // and take another.
    EXPECT_FALSE(good->colour);
    const Glyph* marker = table.Find("marker");
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->colour);
    EXPECT_FLOAT_EQ(marker->colour->g, 0.f);
    EXPECT_FLOAT_EQ(marker->colour->b, 0.5f);
    ASSERT_NE(table.Find("alias"), nullptr);
    // The alias gives the shapes of the entry it names.
    EXPECT_EQ(table.Find("alias")->shapes.size(), 4u);
    ASSERT_NE(table.Find("plain"), nullptr) << "a box face alone is a glyph";
    // The names come sorted, not in the order of the text, and no left-out entry is among them.
    EXPECT_EQ(table.Names(), (std::vector<std::string>{"alias", "good", "marker", "plain"}));
}

TEST(GlyphTable, TextThatIsNoObjectLeavesAnEmptyTableAndSaysSo) {
    Scenario world;
    for (const char* text : {"", "[1, 2]", "{\"a\": ", "not json"}) {
        GlyphTable table;
        // Fills the table first, so that the failed load below is seen to empty it and not just to
        // add nothing. The result 0 means nothing was left out, while -1 means the text as a whole
        // was refused.
        ASSERT_EQ(table.Load(R"({"a": {}})", "first"), 0);
        Log::StartCapture();
        EXPECT_EQ(table.Load(text, "broken"), -1) << text;
        Log::StopCapture();
        EXPECT_TRUE(Log::CapturedContains("glyph table broken is not a JSON object")) << text;
        EXPECT_EQ(table.Find("a"), nullptr) << text;
    }
    GlyphTable missing;
    Log::StartCapture();
    EXPECT_EQ(missing.LoadFile("/nonexistent/glyphs.json"), -1);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("cannot be read"));
    EXPECT_TRUE(missing.Names().empty());
    // A pipe in the table's place is refused at once; reading it would wait for a writer for ever.
    testing_support::TempDir dir;
    const std::string pipe = dir.str() + "/glyphs.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    GlyphTable piped;
    Log::StartCapture();
    EXPECT_EQ(piped.LoadFile(pipe), -1);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("a pipe, not a file"));
}

TEST(GlyphTable, EndingsServeEveryNameEndingSoTheLongestAndTheNamesOwnEntryWin) {
    Scenario world;
    GlyphTable table;
    // A star in front makes the entry serve the names that end in the rest. The last entry shows
    // that an ending, too, can be given as the name of another entry.
    ASSERT_EQ(
        table.Load(R"({"*skill1": {"face": "round"}, "*-skill1": {"face": "none", "shapes": [{"ring": [0, 0, 0.3]}]},
                             "sword-skill1": {"face": "box"}, "*Skill1": "*skill1"})",
                   "test"),
        0);
    struct Case {
        const char* name;
        // A pointer, so that a case can say that no glyph is to be found.
        const Glyph::Face* face; // nullptr: no glyph
    };
    // Named constants, because the cases need something to point to.
    static constexpr Glyph::Face kBox = Glyph::Face::Box, kRound = Glyph::Face::Round, kNone = Glyph::Face::None;
    // "sword-skill1" fits both endings but has an entry of its own. "cloud-skill1" also fits both
    // and goes to the longer, "*-skill1". "puch_skill1" has no hyphen there, so the shorter one
    // serves it. In "skill1x" the text does not stand at the end, and "skill" is too short.
    const Case cases[] = {
        {"sword-skill1", &kBox},    {"cloud-skill1", &kNone}, {"puch_skill1", &kRound},
        {"Hammer_Skill1", &kRound}, {"skill1x", nullptr},     {"skill", nullptr},
    };
    for (const Case& c : cases) {
        const Glyph* g = table.Find(c.name);
        if (!c.face) {
            EXPECT_EQ(g, nullptr) << c.name;
            // Leaves before the glyph is read, since it is null in these cases.
            continue;
        }
        ASSERT_NE(g, nullptr) << c.name;
        EXPECT_EQ(g->face, *c.face) << c.name;
    }
}

TEST(GlyphTable, ASpriteDrawsItsGlyphOverItsFaceTurnedAndMirroredWithItsObject) {
    Scenario world;
    ui_test::RegisterCollection();
    // Loads into the current table, the one a sprite looks in when it draws.
    ASSERT_EQ(GlyphTable::Current().Load(
                  R"({"icon": {"face": "round", "shapes": [{"line": [-0.5, 0, 0.5, 0], "width": 0.1, "tone": -1},
                                                            {"polygon": [0.2, 0.1, 0.4, 0.1, 0.4, 0.3]}]}})",
                  "test"),
              0);
    GameObject* go = GameObject::Create("s");
    go->transform().SetPosition({1.f, 2.f});
    // Mirrored left to right and then turned by 90 degrees. The order shows in where the triangle
    // ends up.
    go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    go->transform().SetLocalRotation(90.f);
    auto* sprite = go->AddComponent<Sprite>(ui_test::kCollection, "icon", Vector2{4.f, 2.f});
    RecordingCanvas canvas;
    sprite->Draw(canvas);
    // The entry has no colour of its own, so the one made from the sprite's name is used.
    const Color face = ColorFromName("icon");
    ASSERT_EQ(canvas.Of("disc").size(), 1u) << "a round face";
    EXPECT_EQ(canvas.Of("disc")[0].centre, (Vector2{1.f, 2.f}));
    // The recorded size of a disc holds its radius: 1 on a sprite of 4 by 2.
    EXPECT_FLOAT_EQ(canvas.Of("disc")[0].size.x, 1.f) << "half the smaller side";
    EXPECT_EQ(canvas.Of("disc")[0].color, face);
    EXPECT_TRUE(canvas.Of("fill").empty());
    ASSERT_EQ(canvas.Of("line").size(), 1u);
    const auto line = canvas.Of("line")[0];
    // From -0.5 to 0.5 across a width of 4 the line is (4, 0). Mirrored it is (-4, 0), and turned
    // by 90 degrees (0, -4). Which end it starts from does not matter, so the length is checked
    // without its sign.
    EXPECT_NEAR(line.size.x, 0.f, 1e-4f) << "turned upright by the object";
    EXPECT_NEAR(std::fabs(line.size.y), 4.f, 1e-4f) << "across the sprite's width";
    // For a line the canvas records the width in the rotation field: 0.1 of the smaller side, 2,
    // is 0.2.
    EXPECT_FLOAT_EQ(line.rotation, 0.2f) << "width in the smaller side";
    EXPECT_EQ(line.color, (Color{0.f, 0.f, 0.f, face.a})) << "tone -1 is black";
    // The triangle lies right of the centre and up; mirrored it goes left, then turned by 90 degrees it points
    // down: its middle at (-0.3 * 4, 0.2 * 2) before the turn, (-0.4, -1.2) after.
    ASSERT_EQ(canvas.Of("polygon").size(), 1u);
    // The centre recorded for a polygon is the middle of its bounds, here 0.3 and 0.2 in the
    // glyph's shares. The mean of the corners would give 0.333 across.
    const auto tri = canvas.Of("polygon")[0];
    EXPECT_NEAR(tri.centre.x, 1.f - 0.4f, 1e-4f);
    EXPECT_NEAR(tri.centre.y, 2.f - 1.2f, 1e-4f);
    EXPECT_EQ(tri.color, face);
    EXPECT_TRUE(canvas.Of("text").empty());
}

TEST(GlyphTable, TheGamesOwnTableLoadsWhole) {
    Scenario world;
    GlyphTable table;
    Log::StartCapture();
    EXPECT_EQ(table.LoadFile(GlyphTable::DefaultPath()), 0);
    Log::StopCapture();
    EXPECT_FALSE(Log::CapturedContains("glyph table")) << "nothing left out";
    // A table cut down to a few sound entries would also load without a message, so the number of
    // names is checked as well.
    EXPECT_GE(table.Names().size(), 40u) << "icons, loot and the scenery of every planet";
}

} // namespace
