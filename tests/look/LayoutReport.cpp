/*
 * Draws a game screen in a list of languages by running the screenshot program under a virtual
 * display, then turns the text reports it leaves into pages. DrawScreen writes one shell script
 * with a run per language, each in a folder of its own, and passes the reports to ReadLayoutReport
 * in the order of the languages. DrawInEveryLanguage does the same with the game's own list of
 * languages.
 */
#include "look/LayoutReport.h"

#include "platform/services/Localization.h"
#include "support/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace look {

// The first word of a line tells its kind, and lines of other kinds are passed over. A text or
// picture goes to the page of the last "language" line, and one that comes before such a line is
// dropped.
std::vector<Page> ReadLayoutReport(const std::string& report) {
    std::vector<Page> pages;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string kind;
        l >> kind;
        if (kind == "language") {
            pages.emplace_back();
            l >> pages.back().language;
        } else if (kind == "says" && !pages.empty() && !pages.back().texts.empty()) {
            // Cut from the whole line, as >> would stop at the first space: "says Level 3" gives
            // "Level 3", and a bare "says" gives an empty text.
            pages.back().texts.back().text = line.size() > kind.size() ? line.substr(kind.size() + 1) : "";
        } else if (kind == "layout" && !pages.empty()) {
            Laid t;
            int own = 0;
            std::size_t n = 0;
            // The count n stands before the line rectangles and the path after them, so the reads
            // must keep this order.
            l >> t.order >> own >> t.box.x0 >> t.box.y0 >> t.box.x1 >> t.box.y1 >> n;
            t.own = own != 0;
            for (std::size_t i = 0; i < n; ++i) {
                Rect r;
                l >> r.x0 >> r.y0 >> r.x1 >> r.y1;
                t.lines.push_back(r);
            }
            l >> t.path;
            pages.back().texts.push_back(t);
        } else if (kind == "sprite" && !pages.empty()) {
            Picture p;
            int taps = 0;
            l >> p.order >> p.alpha >> taps >> p.rect.x0 >> p.rect.y0 >> p.rect.x1 >> p.rect.y1 >> p.path;
            // One number holds both flags: 1 is a button, 2 a panel, and another value neither.
            p.button = taps == 1;
            p.panel = taps == 2;
            pages.back().pictures.push_back(p);
        }
    }
    return pages;
}

std::vector<Page> DrawScreen(const std::string& screen, const std::string& dir,
                             const std::vector<std::string>& languages) {
    // One virtual display for every language: a start of its own for each would cost more than the drawing.
    const std::filesystem::path folder(dir);
    std::ofstream script(folder / "draw.sh");
    // Ends the script at the first run that fails, so a later run that succeeds can't hide it.
    script << "set -e\n";
    std::vector<std::string> reports;
    for (const std::string& language : languages) {
        const std::filesystem::path in = folder / language;
        std::filesystem::create_directories(in / "data");
        reports.push_back((in / "report.txt").string());
        script << "'" << LOOK_SCREENSHOT_BINARY << "' " << screen << " '" << (in / "screen.png").string() << "' '"
               << (in / "data").string() << "' '" << reports.back() << "' " << language << "\n";
    }
    // Closing writes out what is still buffered before the shell reads the script.
    script.close();
    // The check for no languages comes first because front() needs an element.
    if (languages.empty() || !testing_support::CaptureUnderXvfb("sh '" + (folder / "draw.sh").string() + "'",
                                                                (folder / languages.front() / "screen.png").string(),
                                                                (folder / "log.txt").string()))
        return {};
    std::vector<Page> pages;
    for (const std::string& report : reports) {
        std::vector<Page> page = ReadLayoutReport(testing_support::ReadFile(report));
        pages.insert(pages.end(), page.begin(), page.end());
    }
    return pages;
}

std::vector<Page> DrawInEveryLanguage(const std::string& screen, const std::string& dir) {
    return DrawScreen(screen, dir, engine::Localization::LanguageNames());
}

void ScreenTest::SetUp() {
    // A skip in SetUp keeps the test's body from running.
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
    return s.str();
}

} // namespace look
