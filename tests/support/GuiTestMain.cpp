// The main of every GUI test binary: the application object exists before the first test
// and outlives the last one.
#include <gtest/gtest.h>

#include "platform/gui/Application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
