#include "platform/mfc/WinApp.h"

#include "platform/mfc/QtText.h"
#include "platform/win32/WinUser.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int AfxWinMain(int argc, char* argv[])
{
    ExitIfNoDisplay();
    QApplication app(argc, argv);
    // The window system's own texts (buttons, file choosers) in Spanish, as the program's are.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_es"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    AfxWinInit(AfxFromQString(QCoreApplication::applicationFilePath()));
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
