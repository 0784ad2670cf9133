/*
 * Hands out one string, built on the first call from a compile-time macro.
 */
#include "platform/core/AssetsDir.h"

namespace engine {

const std::string& AssetsDir() {
    static const std::string dir = KORVATH_ASSETS_DIR;
    return dir;
}

} // namespace engine
