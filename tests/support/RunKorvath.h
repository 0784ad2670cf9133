#pragma once
// The korvath binary as outside tools run it: its exit code and what it printed on stdout.
#include <string>

namespace testing_support {

struct RunResult {
    int exitCode;
    std::string out;
};

// Runs korvath with ARGS; its log (stderr) goes to LOG, dropped when LOG is empty (kept in a sanitized build).
RunResult RunKorvath(const std::string& args, const std::string& log = {});

// A fresh save in DIR with the tutorial marked done, so stage 0 is a plain campaign stage.
// Returns the coins of that save.
int FreshSaveWithTutorialDone(const std::string& dir);
// The same with GUN equipped at level 1.
void FreshSaveWithGun(const std::string& dir, int gun);
// The same with melee WEAPON equipped at level 1.
void FreshSaveWithWeapon(const std::string& dir, int weapon);

} // namespace testing_support
