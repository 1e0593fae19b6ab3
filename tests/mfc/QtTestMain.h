#pragma once
// A GoogleTest entry for suites that need the window system (the Qt application lives for the
// whole run; listing the tests needs no window system at all), and helpers to drive modal runs.

#include <QApplication>
#include <QWidget>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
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

// Acts on the dialog once its modal loop runs.
inline void WhenModal(const std::function<void(QWidget*)>& action)
{
    QTimer::singleShot(0,
                       [action]
                       {
                           if (QWidget* w = QApplication::activeModalWidget())
                               action(w);
                       });
}

inline void PressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}
