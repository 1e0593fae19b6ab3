// The Qt side of the application: its entry, its message loop, and the files it asks about.
#include "platform/mfc/Backend.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/TextQt.h"
#include "platform/mfc/SpanishTextsQt.h"
#include "platform/win32/WinUser.h"

#include <QApplication>
#include <QFileInfo>

int AfxWinMain(int argc, char* argv[])
{
    ExitIfNoDisplay();
    QApplication app(argc, argv);
    // The window system's own texts (buttons, file choosers) in Spanish, as the program's are.
    AfxLoadWindowSystemTexts();

    return AfxRunApplication(AfxFromQString(QCoreApplication::applicationFilePath()));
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
    return QFileInfo(AfxToQString(strPath)).isFile();
}
