#include "platform/mfc/WinApp.h"

#include "platform/mfc/Prompt.h"
#include "platform/mfc/QtText.h"
#include "platform/mfc/Resources.h"

#include <QApplication>
#include <QFileInfo>
#include <algorithm>

namespace
{
CWinApp* g_pApp = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* pszAppName)
{
    if (pszAppName)
    {
        m_strAppName = pszAppName;
        m_pszAppName = m_strAppName;
    }
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    const int nCode = QApplication::exec();
    return ExitInstance() ? ExitInstance() : nCode;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(unsigned nIDResource) const
{
    return AfxLoadIcon(nIDResource);
}

void CWinApp::OnHelp()
{
    const CString strHelpFile = m_strExeFolder + "/" + AfxGetAppName() + ".HLP";
    CString strMessage;
    if (QFileInfo::exists(AfxToQString(strHelpFile)))
        strMessage.Format("No hay un visor de ayuda en este sistema para abrir %s.",
                          strHelpFile.GetString());
    else
        strMessage.Format("No se encuentra el archivo de ayuda %s.", strHelpFile.GetString());
    AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

const char* AfxGetAppName()
{
    return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : "";
}

void AfxWinInit(const char* pszProgramPath)
{
    const CString strPath(pszProgramPath);
    int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    CString strFile = strPath.Mid(nSlash + 1);
    const int nDot = strFile.ReverseFind('.');
    if (nDot > 0)
        strFile = strFile.Left(nDot);
    if (!g_pApp)
        return;
    g_pApp->m_strExeFolder = nSlash < 0 ? CString(".") : strPath.Left(nSlash);
    if (!g_pApp->m_pszAppName || g_pApp->m_pszAppName == g_pApp->m_strAppName.GetString())
    {
        g_pApp->m_strAppName = strFile;
        g_pApp->m_pszAppName = g_pApp->m_strAppName;
    }
}

void AfxPumpWaitingMessages()
{
    QCoreApplication::processEvents();
}
