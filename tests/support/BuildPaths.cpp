/*
 * Hands out three paths set by build macros, each held in a function-local static so the returned
 * reference stays valid until exit.
 */
#include "support/BuildPaths.h"

namespace testing_support {

const std::string& SourceDir() {
    static const std::string dir = KORVATH_SOURCE_DIR;
    return dir;
}

const std::string& KorvathBinary() {
    static const std::string path = KORVATH_BINARY;
    return path;
}

const std::string& SaveServerBinary() {
    static const std::string path = KORVATH_SAVE_SERVER_BINARY;
    return path;
}

} // namespace testing_support
