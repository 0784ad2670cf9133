// One world per thread: every mutable static under src/ must be thread_local, so that tests can run
// several game clients side by side in one process.
#include "support/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Drops comments and string literals so their text cannot look like a declaration.
std::string StripCommentsAndStrings(const std::string& src) {
    std::string out;
    out.reserve(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n')
                ++i;
            out += '\n';
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (src[i] == '"') {
            ++i;
            while (i < src.size() && src[i] != '"')
                i += src[i] == '\\' ? 2 : 1;
            out += "\"\"";
        } else {
            out += src[i];
        }
    }
    return out;
}

// A static data declaration: `static` not followed by a function signature, constexpr/const,
// thread_local, inline functions or asserts.
bool IsMutableStaticData(const std::string& line) {
    static const std::regex staticDecl(
        R"(^\s*(inline\s+)?static\s+(?!thread_local|constexpr|const\b|inline|void\b|assert|_assert)([^;(){}=]*)(=|;|\{))");
    std::smatch m;
    if (!std::regex_search(line, m, staticDecl)) return false;
    const std::string decl = m[2];
    // `static T Name() {` / `static T* Make(` are functions: their '(' ends the match early.
    return line.find('(') == std::string::npos || line.find('(') > line.find(m[3].str());
}

TEST(OneWorldPerThread, EveryMutableStaticUnderSrcIsThreadLocal) {
    const std::filesystem::path root = std::filesystem::path(testing_support::SourceDir()) / "src";
    std::vector<std::string> offenders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream buf;
        buf << in.rdbuf();
        std::istringstream lines(StripCommentsAndStrings(buf.str()));
        std::string line;
        int n = 0;
        while (std::getline(lines, line)) {
            ++n;
            if (IsMutableStaticData(line))
                offenders.push_back(std::filesystem::relative(entry.path(), root).string() + ":" + std::to_string(n) +
                                    ": " + line);
        }
    }
    std::string report;
    for (const auto& o : offenders)
        report += o + "\n";
    EXPECT_TRUE(offenders.empty()) << "mutable statics that are not thread_local:\n" << report;
}

TEST(OneWorldPerThread, TheCheckTellsDataFromFunctions) {
    struct Case {
        const char* line;
        bool offending;
    };
    const Case cases[] = {
        {"static int counter = 0;", true},
        {"    static std::vector<int> AllEnemy;", true},
        {"inline static bool flag{};", true},
        {"static thread_local int coins;", false},
        {"static constexpr int kMax = 4;", false},
        {"static const std::string name;", false},
        {"static int GetInt(const std::string& key);", false},
        {"static void Reset();", false},
        {"static GameObject* Find(const std::string& name) {", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMutableStaticData(c.line), c.offending) << c.line;
}

} // namespace
