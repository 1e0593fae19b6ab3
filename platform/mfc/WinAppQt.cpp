// The Qt side of the application: its entry, its message loop, and the files it asks about.
#include "platform/mfc/Backend.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/SpanishTextsQt.h"
#include "platform/qt/ApplicationQt.h"
#include "platform/qt/TextQt.h"

#include <QApplication>
#include <QFileInfo>

int AfxWinMain(int argc, char* argv[])
{
    const auto pApp = StartQtApplication(argc, argv);
    // The window system's own texts (buttons, file choosers) in Spanish, as the program's are.
    AfxLoadWindowSystemTexts();

    // Qt has taken its own options out; the first that is left is the program's name.
    std::vector<CString> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(FromQString(argument));
    return AfxRunApplication(FromQString(QCoreApplication::applicationFilePath()),
                             std::move(arguments));
}

int CWinApp::Run()
{
    const int nCode = QApplication::exec();
    return ExitInstance() ? ExitInstance() : nCode;
}

void AfxPumpWaitingMessages()
{
    QCoreApplication::processEvents();
}

BOOL AfxIsFile(const CString& strPath)
{
    return QFileInfo(ToQString(strPath)).isFile();
}
