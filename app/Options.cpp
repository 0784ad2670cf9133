/*
 * Turns the argument list into an Options value in two passes: a loop reads and checks each option
 * by itself, then a series of checks rejects combinations that make no sense together. The first
 * problem met ends the parse with nullopt and a message in the caller's error string, which main
 * prints above the usage text before it exits with code 2. Defaults that depend on what else was
 * given, the time limit and the data folder, are filled in only after the loop. Most numeric
 * settings are optionals, so a given 0 stays distinct from an option left out.
 */
#include "Options.h"

#include "content/scenes/Scenes.h"
#include "enemies/EnemyKind.h"
#include "platform/services/DeviceTime.h"
#include "shell/EnterName.h"

#include <charconv>
#include <cstdlib>

namespace {

// Game-time limit that ParseOptions sets for autoplay, co-op and arena runs when neither --frames
// nor --seconds is given.
constexpr double kAutoplaySeconds = 600.;
// About four months of game time: far beyond any run, well inside the frame counter.
constexpr double kMaxSeconds = 1e7;

// Builds the range text of the --spawn error from the EnemyKind constants, so that message follows
// them; the ranges in UsageText are typed by hand and do not.
std::string KindRange() {
    return std::to_string(EnemyKind::kFirstOrdinary) + " to " + std::to_string(EnemyKind::kLastOrdinary) + " or " +
           std::to_string(EnemyKind::kFirstBoss) + " to " + std::to_string(EnemyKind::kLastBoss);
}

// Succeeds only if the whole text is one number that fits T. from_chars skips no leading space and
// takes no plus sign, reports overflow through ec, and stops at the first foreign character, so
// "12x" leaves ptr short of end and fails. For an unsigned T a minus sign fails too.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// ws://HOST:PORT, the host a name or address without a path.
bool ParseServer(const std::string& v, std::string& host, int& port) {
    constexpr std::string_view kScheme = "ws://";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (v.rfind(kScheme, 0) != 0) return false;
    const std::string rest = v.substr(kScheme.size());
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string h = rest.substr(0, colon);
    // Rejects a path, query, fragment, user part or space ahead of the port. A path after the
    // port, as in "host:80/x", fails below because ParseNumber must consume all of "80/x".
    if (h.find_first_of("/?#@ ") != std::string::npos) return false;
    int p = 0;
    if (!ParseNumber(rest.substr(colon + 1), p) || p < 1 || p > 65535) return false;
    // The outputs are written only once every check has passed, so a refused address leaves host
    // and port as they were.
    host = h;
    port = p;
    return true;
}

} // namespace

// main sends this to stderr after a parse error and to stdout for --help. The limits and defaults
// in it are plain text, so a changed range in ParseOptions, kMaxSeconds or kAutoplaySeconds has to
// be changed here as well.
const char* UsageText() {
    return "usage: korvath [--headless] [--data-dir DIR] [--seed N] [--frames N | --seconds S]\n"
           "               [--scene NAME | --stage N [--spawn KIND] | --defense N] [--autoplay]\n"
           "               [--report FILE|-] [--press NAME]... [--screenshot FILE]\n"
           "               [--date YYYY-MM-DD] [--coop-host | --coop-join] [--server ws://HOST:PORT]\n"
           "               [--coop-waves N] [--arena [--name NAME] [--arena-mode coins|gems]]\n"
           "  --headless        run without a window at a fixed step of 1/60 s, as fast as possible\n"
           "  --data-dir DIR    data folder (default $XDG_DATA_HOME/korvath)\n"
           "  --seed N          seed of the game's random source (default 1)\n"
           "  --frames N        quit after N frames (OnApplicationQuit runs)\n"
           "  --seconds S       quit after S seconds of game time (0 to 10000000)\n"
           "  --scene NAME      start scene (default the first scene)\n"
           "  --stage N         start a run on stage N (0 to 176) through its loading screen\n"
           "  --spawn KIND      with --stage: one enemy of KIND (0 to 24 or 31 to 46) 6 units ahead of the hero\n"
           "  --defense N       start a single-player defense run on stage N (0 to 8) through its loading screen\n"
           "  --autoplay        a bot plays the stage or defense run until it ends (in defense it also buys castle\n"
           "                    levels, then tower levels); without --stage or --defense it starts at the menus\n"
           "                    and follows the tutorial (default limit 600 s of game time)\n"
           "  --press NAME      press the named button once a tap reaches it (repeatable, in order); exit code 3\n"
           "                    when none can be tapped within 10 s of game time\n"
           "  --report FILE|-   write a JSON report of the run at the end\n"
           "  --screenshot FILE write a PNG of the last frame (window mode, with --frames)\n"
           "  --date YYYY-MM-DD the device's date for this run (the game's clock never goes back before a date\n"
           "                    it has seen in the data folder)\n"
           "  --coop-host       play a co-op match from the lobby: create a room, ready once a partner is in\n"
           "  --coop-join       play a co-op match from the lobby: join the first open room and ready\n"
           "                    (co-op frames follow the wall clock; default limit 600 s)\n"
           "  --server ws://HOST:PORT  the room server of this co-op run\n"
           "  --coop-waves N    end the co-op run when wave index N is announced\n"
           "  --arena           play an arena match from the map's entry dialog (frames follow the wall clock;\n"
           "                    default limit 600 s); --server also names its room server\n"
           "  --name NAME       the player's name for the arena run\n"
           "  --arena-mode M    the arena stake: coins (10000, the default) or gems (30)\n"
           "  --arena --autoplay  a bot plays the arena fighter: to the point, the nearest opponent, boxes\n";
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be "/korvath"
    // at the root of the file system. With neither variable usable, the folder is relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/korvath";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvath";
    return "./korvath-data";
}

// Options are read left to right. Repeating one that takes a value replaces the earlier value,
// except --press, which collects names in order. --help only sets a flag, so a bad option
// elsewhere on the line still ends in an error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of the current option and moves i past it, so the
        // loop does not read it as an option. A missing or empty argument, or one starting with
        // "--", is an error, which keeps "--data-dir --headless" from swallowing the second
        // option. A single dash passes, so "-5" reaches the range check of its option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            if (!content::IsSceneName(o.scene)) {
                error = "--scene needs a scene of the game, not \"" + o.scene + "\"";
                return std::nullopt;
            }
        } else if (a == "--report") {
            if (i + 1 < args.size() && args[i + 1] == "-") {
                o.report = args[++i];
            } else if (!value(o.report)) {
                return std::nullopt;
            }
        } else if (a == "--press") {
            if (!value(v)) return std::nullopt;
            o.press.push_back(v);
        } else if (a == "--date") {
            if (!value(o.date)) return std::nullopt;
            // Only checks the form here; the text itself is kept, and main parses it again when it
            // sets the device date.
            if (!engine::CalendarDate::Parse(o.date)) {
                error = "--date needs a date written YYYY-MM-DD, not \"" + o.date + "\"";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--stage") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0 || n > 176) {
                error = "--stage needs a stage from 0 to 176, not \"" + v + "\"";
                return std::nullopt;
            }
            o.stage = n;
        } else if (a == "--defense") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0 || n > 8) {
                error = "--defense needs a defense stage from 0 to 8, not \"" + v + "\"";
                return std::nullopt;
            }
            o.defense = n;
        } else if (a == "--spawn") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // Being inside the known kinds is not enough: a kind marked unused is refused too.
            if (!ParseNumber(v, n) || !EnemyKind::IsKnown(n) || EnemyKind::IsUnused(n)) {
                error = "--spawn needs an enemy kind (" + KindRange() + "), not \"" + v + "\"";
                return std::nullopt;
            }
            o.spawn = n;
        } else if (a == "--coop-host") {
            o.coopHost = true;
        } else if (a == "--coop-join") {
            o.coopJoin = true;
        } else if (a == "--server") {
            if (!value(v)) return std::nullopt;
            if (!ParseServer(v, o.serverHost, o.serverPort)) {
                error = "--server needs ws://HOST:PORT with a port from 1 to 65535, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--arena") {
            o.arena = true;
        } else if (a == "--name") {
            if (!value(v)) return std::nullopt;
            if (!EnterName::IsAcceptedName(v)) {
                error = "--name needs a name the game accepts (4 to 14 characters, no symbols), not \"" + v + "\"";
                return std::nullopt;
            }
            o.name = v;
        } else if (a == "--arena-mode") {
            if (!value(v)) return std::nullopt;
            if (v != "coins" && v != "gems") {
                error = "--arena-mode needs coins or gems, not \"" + v + "\"";
                return std::nullopt;
            }
            // Stores 0 even for the default stake, so that --arena-mode coins without --arena is
            // still noticed by the check below.
            o.arenaMode = v == "coins" ? 0 : 1;
        } else if (a == "--coop-waves") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--coop-waves needs a wave index of at least 0, not \"" + v + "\"";
                return std::nullopt;
            }
            o.coopWaves = n;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of at least 0, not \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // Written as a negated range because from_chars also reads "nan" and "inf": every
            // comparison with NaN is false, so s < 0 || s > kMaxSeconds would let it through.
            if (!ParseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds)) {
                error = "--seconds needs a number from 0 to 10000000, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.frames && o.seconds) {
        error = "--frames and --seconds cannot be combined";
        return std::nullopt;
    }
    // Tests whether the options were given, not their values, so --stage 0 --spawn 0 is a valid
    // pair.
    if (o.spawn && !o.stage) {
        error = "--spawn goes with --stage";
        return std::nullopt;
    }
    // main picks the start scene by priority, with stage before defense and both before a named
    // scene, so without this check one of the choices would be dropped silently.
    if (o.defense && (o.stage || !o.scene.empty())) {
        error = "--defense cannot be combined with --stage or --scene";
        return std::nullopt;
    }
    const bool coop = o.coopHost || o.coopJoin;
    if (o.coopHost && o.coopJoin) {
        error = "--coop-host and --coop-join cannot be combined";
        return std::nullopt;
    }
    if (coop && (o.stage || o.defense || !o.scene.empty())) {
        error = "a co-op run cannot be combined with --stage, --defense or --scene";
        return std::nullopt;
    }
    if (!coop && o.coopWaves) {
        error = "--server and --coop-waves go with --coop-host or --coop-join";
        return std::nullopt;
    }
    // An arena run accepts --server as well, so this test is separate from the co-op one above.
    if (!coop && !o.arena && !o.serverHost.empty()) {
        error = "--server goes with --coop-host, --coop-join or --arena";
        return std::nullopt;
    }
    if (o.arena && (coop || o.stage || o.defense || !o.scene.empty())) {
        error = "an arena run cannot be combined with --stage, --defense, --scene or a co-op run";
        return std::nullopt;
    }
    if (!o.arena && (o.arenaMode || !o.name.empty())) {
        error = "--arena-mode and --name go with --arena";
        return std::nullopt;
    }
    // An explicit limit wins, even --frames 0. This has to come after the --frames and --seconds
    // conflict check, which would otherwise take the default for a given value.
    if ((o.autoplay || coop || o.arena) && !o.frames && !o.seconds) o.seconds = kAutoplaySeconds;
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs the window: a headless run draws nothing";
        return std::nullopt;
    }
    if (o.stage && !o.scene.empty()) {
        error = "--stage and --scene cannot be combined";
        return std::nullopt;
    }
    // Empty can only mean that --data-dir was not given, because value() refuses an empty
    // argument.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}
