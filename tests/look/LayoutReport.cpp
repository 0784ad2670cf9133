#include "look/LayoutReport.h"

#include "platform/services/Localization.h"
#include "support/Screenshot.h"

#include <filesystem>
#include <sstream>

namespace look {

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
        } else if (kind == "layout" && !pages.empty()) {
            Laid t;
            int own = 0;
            std::size_t n = 0;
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
            p.button = taps == 1;
            p.panel = taps == 2;
            pages.back().pictures.push_back(p);
        }
    }
    return pages;
}

std::vector<Page> DrawScreen(const std::string& screen, const std::string& dir, const std::string& languages) {
    const std::filesystem::path folder(dir);
    const std::string png = (folder / "screen.png").string(), report = (folder / "report.txt").string();
    std::filesystem::create_directories(folder / "data");
    const auto picture =
        testing_support::CaptureUnderXvfb(std::string("'") + LOOK_SCREENSHOT_BINARY + "' " + screen + " '" + png +
                                              "' '" + (folder / "data").string() + "' '" + report + "' " + languages,
                                          png, (folder / "log.txt").string());
    if (!picture) return {};
    return ReadLayoutReport(testing_support::ReadFile(report));
}

std::vector<Page> DrawInEveryLanguage(const std::string& screen, const std::string& dir) {
    std::string list;
    for (const std::string& name : engine::Localization::LanguageNames())
        list += (list.empty() ? "" : ",") + name;
    return DrawScreen(screen, dir, list);
}

void ScreenTest::SetUp() {
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
    return s.str();
}

} // namespace look
