/*
 * Draws random folder names until create_directories reports a newly made one, so a name already
 * on disk is never shared.
 */
#include "support/TempDir.h"

#include <random>

namespace testing_support {

TempDir::TempDir() {
    std::random_device random;
    do {
        path_ = std::filesystem::temp_directory_path() /
                ("korvath-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directories(path_));
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
