// Test entry point: quiet engine log (warnings and errors only) unless KORVATH_TEST_LOG is set.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("KORVATH_TEST_LOG")) engine::Log::SetConsoleLevel(engine::LogLevel::Warn);
    return RUN_ALL_TESTS();
}
