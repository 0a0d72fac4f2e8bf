#include <gtest/gtest.h>

#include "platform/headless/Headless.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    headless::Install();  // every test runs the real windows on the headless backend
    return RUN_ALL_TESTS();
}
