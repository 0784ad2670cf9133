// The command line of korvath: every bad value is refused with a message, and no command line, however
// mangled, gets past the checks with a value the game can't run with.
#include "Options.h"

#include "content/scenes/Scenes.h"
#include "enemies/EnemyKind.h"
#include "support/RunKorvath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// One command line, without the program's name, and the text its refusal must contain.
struct Refused {
    std::vector<std::string> args;
    const char* message; // part of the error
};

TEST(Options, BadValuesAreRefusedWithAMessage) {
    // Many values sit just past a limit: stage 177 after 176, frames 2147483648 after the largest
    // int, seed 4294967296 after the largest unsigned 32-bit number, and kind 25 in the gap
    // between 24 and 31. The combined options are each fine alone, so those rows test the pairing.
    const Refused cases[] = {
        {{"--seconds", "inf"}, "--seconds needs a number from 0 to 10000000"},
        {{"--seconds", "infinity"}, "--seconds needs a number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seconds", "1e300"}, "--seconds needs a number"},
        {{"--seconds", "-1"}, "--seconds needs a number"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--report", ""}, "--report needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--scene", "NoSuchScene"}, "--scene needs a scene of the game, not \"NoSuchScene\""},
        {{"--stage", "0", "--spawn", "999"}, "--spawn needs an enemy kind (0 to 24 or 31 to 46), not \"999\""},
        {{"--stage", "0", "--spawn", "25"}, "--spawn needs an enemy kind"},
        {{"--stage", "0", "--spawn", "-1"}, "--spawn needs an enemy kind"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs the window"},
        {{"--stage", "177"}, "--stage needs a stage from 0 to 176"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "2147483648"}, "--frames needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--coop-host", "--coop-join"}, "--coop-host and --coop-join cannot be combined"},
        {{"--coop-join", "--stage", "0"}, "a co-op run cannot be combined"},
        {{"--coop-host", "--defense", "1"}, "a co-op run cannot be combined"},
        {{"--coop-host", "--scene", "Shop"}, "a co-op run cannot be combined"},
        {{"--coop-waves", "3"}, "--server and --coop-waves go with --coop-host or --coop-join"},
        {{"--server", "ws://127.0.0.1:2567"}, "--server goes with"},
        {{"--arena", "--stage", "3"}, "an arena run cannot be combined"},
        {{"--arena", "--defense", "1"}, "an arena run cannot be combined"},
        {{"--arena", "--scene", "Shop"}, "an arena run cannot be combined"},
        {{"--arena", "--coop-host"}, "an arena run cannot be combined"},
        {{"--arena-mode", "gems"}, "--arena-mode and --name go with --arena"},
        {{"--arena", "--arena-mode", "diamonds"}, "--arena-mode needs coins or gems"},
        {{"--arena", "--name", "Al"}, "--name needs a name the game accepts"},
        {{"--arena", "--name", "Ann#1"}, "--name needs a name the game accepts"},
        {{"--coop-host", "--coop-waves", "-1"}, "--coop-waves needs a wave index of at least 0"},
        {{"--coop-host", "--server", "http://127.0.0.1:2567"}, "--server needs ws://HOST:PORT"},
        {{"--coop-host", "--server", "ws://127.0.0.1"}, "--server needs ws://HOST:PORT"},
        {{"--coop-host", "--server", "ws://127.0.0.1:0"}, "--server needs ws://HOST:PORT"},
        {{"--coop-host", "--server", "ws://127.0.0.1:65536"}, "--server needs ws://HOST:PORT"},
        {{"--coop-host", "--server", "ws://a/b:80"}, "--server needs ws://HOST:PORT"},
    };
    for (const Refused& c : cases) {
        // All rows share the same two checks, so the trace is what tells which command line
        // failed.
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Fresh for each row, so a message left by the row before can't satisfy the search.
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(Options, GoodValuesAreTaken) {
    std::string error;
    // Takes the upper limits themselves, 10000000 seconds and kind 46, and a lone "-" as a report
    // value although it starts like an option.
    const auto o = ParseOptions({"--headless", "--data-dir", "/tmp/k", "--seconds", "10000000", "--stage", "3",
                                 "--spawn", "46", "--report", "-"},
                                error);
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seconds, 1e7);
    EXPECT_EQ(o->spawn, 46);
    // The screenshot is accepted because --headless is absent; the table above has the pair
    // refused.
    const auto scene = ParseOptions({"--scene", "GamePlay", "--screenshot", "x.png", "--frames", "3"}, error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->scene, "GamePlay");
    const auto coop =
        ParseOptions({"--coop-join", "--server", "ws://localhost:4000", "--coop-waves", "3", "--autoplay"}, error);
    ASSERT_TRUE(coop) << error;
    EXPECT_TRUE(coop->coopJoin);
    EXPECT_EQ(coop->serverHost, "localhost");
    EXPECT_EQ(coop->serverPort, 4000);
    EXPECT_EQ(coop->coopWaves, 3);
    // No --seconds was given, so 600 is the parser's own limit for this co-op run.
    EXPECT_EQ(coop->seconds, 600.);
    const auto arena = ParseOptions(
        {"--arena", "--name", "Player1", "--server", "ws://127.0.0.1:4001", "--arena-mode", "gems", "--seconds", "60"},
        error);
    ASSERT_TRUE(arena) << error;
    EXPECT_TRUE(arena->arena);
    EXPECT_EQ(arena->name, "Player1");
    // The mode is kept as a number, and "gems" reads as 1.
    EXPECT_EQ(arena->arenaMode, 1);
    EXPECT_EQ(arena->serverPort, 4001);
    // A given length stands as it is.
    EXPECT_EQ(arena->seconds, 60.);
}

// The refusals as the built game gives them: exit code 2, no run.
TEST(Options, TheGameExitsWithCodeTwoOnABadValue) {
    testing_support::TempDir dir;
    // Added to every command below but the one testing an empty --data-dir, so a run that started
    // by mistake would write here and not into a player's save.
    const std::string data = " --data-dir " + dir.str();
    // A braced list in a range-for needs one element type. The second entry has nothing joined to
    // it, so it is made a std::string explicitly to match the others.
    for (const std::string& args :
         {"--headless --seconds inf" + data, std::string("--headless --data-dir ''"), "--headless --report ''" + data,
          "--headless --scene ''" + data, "--headless --stage 0 --spawn 999" + data,
          "--headless --scene NoSuchScene" + data, "--headless --frames 1 --screenshot x.png" + data,
          "--headless --coop-host --coop-join" + data, "--headless --coop-host --stage 1" + data,
          "--headless --coop-waves 2" + data, "--headless --arena --stage 1" + data,
          "--headless --arena --defense 1" + data, "--headless --arena --scene Shop" + data,
          "--headless --arena-mode gems" + data, "--headless --arena --name Al" + data}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(testing_support::RunKorvath(args).exitCode, 2);
    }
    // One check after the loop covers all the commands that were given this directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a refused command line runs nothing";
}

// Seeded random command lines from the options, their values and garbage: parsing never throws, and a command
// line it takes holds only values the game can run with.
TEST(Options, MangledCommandLinesNeverPassABadValue) {
    // Mixes options, values on both sides of a limit (176 and 177, 24 and 25, 46 and 47), number
    // spellings that some parsers accept ("0x10", " 1", "1e-400"), a wrongly cased option and
    // bytes that aren't valid UTF-8.
    const std::vector<std::string> words = {
        "--headless", "--data-dir", "--seed",       "--frames",   "--seconds", "--scene",     "--stage", "--spawn",
        "--autoplay", "--report",   "--screenshot", "--help",     "-h",        "-",           "",        "0",
        "1",          "-1",         "176",          "177",        "24",        "25",          "46",      "47",
        "999",        "2147483647", "2147483648",   "4294967295", "1e7",       "1e8",         "inf",     "nan",
        "0x10",       "1.5",        " 1",           "GamePlay",   "Menu",      "NoSuchScene", "x.png",   "/tmp/k",
        "--",         "--Headless", "\xff\xfe",     "1e-400",     "--press",   "btnShop"};
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may draw differently in another one.
    std::mt19937 random(2027);
    for (int n = 0; n < 20000; ++n) {
        // Zero to eight words, so the empty command line is tried too.
        std::vector<std::string> args(std::uniform_int_distribution<int>(0, 8)(random));
        for (std::string& arg : args) {
            arg = words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
            // About one word in sixteen gets a single flipped bit, giving near misses: flipping
            // the lowest bit of the last character turns "177" into "176". Empty words are
            // skipped, as the remainder by a size of zero is undefined.
            if (random() % 16 == 0 && !arg.empty())
                arg[random() % arg.size()] ^= static_cast<char>(1 << (random() % 8));
        }
        SCOPED_TRACE(testing::PrintToString(args));
        std::string error;
        // Declared outside the macro so the result is still there for the checks below.
        std::optional<Options> o;
        ASSERT_NO_THROW(o = ParseOptions(args, error));
        if (!o) {
            // Refusing is a good outcome for garbage, but only with a message.
            ASSERT_FALSE(error.empty());
            continue;
        }
        // Holds for command lines without --data-dir too, so the parser has to supply a directory
        // itself.
        ASSERT_FALSE(o->dataDir.empty());
        // Both are optionals, so this tests whether they are set and not their values: 0 frames
        // still counts as a limit.
        ASSERT_FALSE(o->frames && o->seconds);
        ASSERT_TRUE(!o->frames || *o->frames >= 0);
        ASSERT_TRUE(!o->seconds || (std::isfinite(*o->seconds) && *o->seconds >= 0 && *o->seconds <= 1e7));
        ASSERT_TRUE(!o->stage || (*o->stage >= 0 && *o->stage <= 176));
        // A spawn needs a stage to happen in, and a kind that is both known and in use.
        ASSERT_TRUE(!o->spawn || (o->stage && EnemyKind::IsKnown(*o->spawn) && !EnemyKind::IsUnused(*o->spawn)));
        // A bot run must have an end, whether given or filled in by the parser, as the 600 seconds
        // of the co-op run above.
        ASSERT_TRUE(!o->autoplay || o->frames || o->seconds);
        // Only emptiness is ruled out, so a mangled button name may pass this check.
        for (const std::string& name : o->press)
            ASSERT_FALSE(name.empty());
        // An empty scene means none was asked for, which is why --scene "" has to be refused and
        // not taken as a name.
        ASSERT_TRUE(o->scene.empty() || content::IsSceneName(o->scene));
        // Both choose where the run starts, so at most one may be set.
        ASSERT_FALSE(o->stage && !o->scene.empty());
        ASSERT_FALSE(o->headless && !o->screenshot.empty());
    }
}

} // namespace
