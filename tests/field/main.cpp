/*
 * Sets up Google Test, then calls platform::testing::Start, and runs the tests.
 */
#include "testing.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    platform::testing::Start();
    return RUN_ALL_TESTS();
}
