#pragma once
// A GoogleTest entry for suites that need the window system: the Qt application lives for the
// whole run. Listing the tests needs no window system at all.

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

inline int RunQtTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests))
        app = std::make_unique<QApplication>(argc, argv);
    return RUN_ALL_TESTS();
}
