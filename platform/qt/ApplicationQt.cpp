#include "platform/qt/ApplicationQt.h"

#include "platform/win32/WinUser.h"

#include <string>
#include <unistd.h>

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv)
{
    ExitIfNoDisplay();
    return std::make_unique<QApplication>(argc, argv);
}

QApplication& QtApplication()
{
    if (auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *pApp;
    // Qt keeps the argument vector for the life of the application, so it lives as long.
    static std::string strProgram = []
    {
        char szPath[4096] = {};
        const ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
        return n > 0 ? std::string(szPath, static_cast<size_t>(n)) : std::string("program");
    }();
    static int argc = 1;
    static char* argv[] = {strProgram.data(), nullptr};
    QApplication* pApp = StartQtApplication(argc, argv).release();
    pApp->setQuitOnLastWindowClosed(false);
    return *pApp;
}
