// Shared main for every test program: quiet logging unless WK_TEST_LOG is set.
#include <gtest/gtest.h>
#include <cstdlib>
#include "platform/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("WK_TEST_LOG")) platform::Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
