#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    // Tests assert log lines through capture sinks; keep the console quiet.
    hc::Log::SetConsoleEnabled(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
