#pragma once
// The korvath binary as outside tools run it: its exit code and what it printed on stdout.
#include <string>

namespace testing_support {

struct RunResult {
    int exitCode;
    std::string out;
};

// Runs korvath with ARGS (stderr dropped).
RunResult RunKorvath(const std::string& args);

// A fresh save in DIR with the tutorial marked done, so stage 0 is a plain campaign stage.
// Returns the coins of that save.
int FreshSaveWithTutorialDone(const std::string& dir);

} // namespace testing_support
