#include "backend_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    platform::backend::testing::Start();
    // Exit rather than return: in a page, once the program has waited for
    // the browser, main's return value reaches no one.
    std::exit(RUN_ALL_TESTS());
}
