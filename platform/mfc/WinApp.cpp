#include "platform/mfc/WinApp.h"

#include "platform/mfc/Prompt.h"
#include "platform/mfc/QtText.h"
#include "platform/mfc/Resources.h"

#include <QApplication>
#include <QDir>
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
    WinHelp(0, HELP_FINDER);
}

std::vector<CString> CWinApp::HelpFileCandidates() const
{
    const QString name = AfxToQString(AfxGetAppName());
    const QString folder = AfxToQString(m_strExeFolder);
    return {
        AfxFromQString(QDir::cleanPath(folder + QLatin1Char('/') + name + QStringLiteral(".html"))),
        AfxFromQString(QDir::cleanPath(folder + QStringLiteral("/../share/") + name +
                                       QLatin1Char('/') + name + QStringLiteral(".html"))),
    };
}

void CWinApp::WinHelp(DWORD_PTR /*dwData*/, UINT /*nCmd*/)
{
    const std::vector<CString> candidates = HelpFileCandidates();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const CString& strPath)
                                    { return QFileInfo(AfxToQString(strPath)).isFile(); });
    CString strMessage;
    if (found == candidates.end())
    {
        strMessage = "No se encuentra la guía del usuario: no está instalada. Se buscó en:";
        for (const CString& strPath : candidates)
        {
            strMessage += "\n";
            strMessage += strPath;
        }
        AfxMessageBox(strMessage, MB_OK | MB_ICONWARNING);
        return;
    }
    if (AfxGetPromptHook()->ShowDocument(*found))
        return;
    strMessage.Format("No se pudo abrir un navegador para mostrar la guía del usuario.\n"
                      "Ábrala con cualquier navegador; está en:\n%s",
                      found->GetString());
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
