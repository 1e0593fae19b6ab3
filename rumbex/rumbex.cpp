#include "rumbex/rumbex.h"

#include "platform/text/TextFile.h"
#include "rumbex/rumbexDlg.h"

BEGIN_MESSAGE_MAP(CConverterApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

// The one application object; the program's name is taken from its file.
CConverterApp theApp;

BOOL CConverterApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    // A run stopped by a signal (or a closed console) leaves no half-written output behind.
    CTextFile::RemoveTemporaryFilesWhenInterrupted();

    // "rumbex obra.dat", the desktop's "Abrir con" and a file dropped onto the program's icon
    // name the file to convert: the dialog opens on it in file mode.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    CConverterDlg dlg;
    dlg.m_strOpenFile = cmdInfo.m_strFileName;
    m_pMainWnd = &dlg;
    dlg.DoModal(); // every way out of the dialog ends the program alike

    // The dialog has closed: end the program instead of serving a message loop.
    m_pMainWnd = nullptr;
    return FALSE;
}
