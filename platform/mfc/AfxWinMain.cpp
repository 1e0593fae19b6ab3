#include "platform/mfc/WinApp.h"

#include "platform/mfc/QtText.h"
#include "platform/mfc/SpanishTexts.h"
#include "platform/win32/WinUser.h"

#include <QApplication>

int AfxWinMain(int argc, char* argv[])
{
    ExitIfNoDisplay();
    QApplication app(argc, argv);
    // The window system's own texts (buttons, file choosers) in Spanish, as the program's are.
    AfxLoadWindowSystemTexts();

    AfxWinInit(AfxFromQString(QCoreApplication::applicationFilePath()));
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
