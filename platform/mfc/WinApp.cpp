#include "platform/mfc/WinApp.h"

#include "platform/mfc/Backend.h"
#include "platform/mfc/Prompt.h"
#include "platform/mfc/Resources.h"

#include <algorithm>
#include <vector>

namespace
{
CWinApp* g_pApp = nullptr;

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsSeparator(char ch)
{
    return ch == '/' || (kSeparator == '\\' && ch == '\\');
}

// The path without "." and "name/.." steps and without doubled or trailing separators.
CString CleanPath(const CString& strPath)
{
    const std::string path = strPath.GetString();
    const bool bAbsolute = !path.empty() && IsSeparator(path[0]);
    std::vector<std::string> steps;
    size_t nStart = 0;
    while (nStart <= path.size())
    {
        size_t nEnd = nStart;
        while (nEnd < path.size() && !IsSeparator(path[nEnd]))
            ++nEnd;
        const std::string step = path.substr(nStart, nEnd - nStart);
        if (step == "..")
        {
            if (!steps.empty() && steps.back() != "..")
                steps.pop_back();
            else if (!bAbsolute)
                steps.push_back(step);
        }
        else if (!step.empty() && step != ".")
            steps.push_back(step);
        nStart = nEnd + 1;
    }
    std::string result = bAbsolute ? std::string(1, kSeparator) : std::string();
    for (size_t i = 0; i < steps.size(); ++i)
        result += (i ? std::string(1, kSeparator) : std::string()) + steps[i];
    return CString(result.empty() ? "." : result.c_str());
}
} // namespace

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

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(unsigned nIDResource) const
{
    return AfxLoadIcon(nIDResource);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    if (!m_arguments.empty())
        rCmdInfo.m_strFileName = m_arguments.front();
}

void CWinApp::OnHelp()
{
    WinHelp(0, HELP_FINDER);
}

std::vector<CString> CWinApp::HelpFileCandidates() const
{
    const CString strName(AfxGetAppName());
    const CString strFile = strName + ".html";
    return {
        CleanPath(m_strExeFolder + "/" + strFile),
        CleanPath(m_strExeFolder + "/../share/" + strName + "/" + strFile),
    };
}

void CWinApp::WinHelp(DWORD_PTR /*dwData*/, UINT /*nCmd*/)
{
    const std::vector<CString> candidates = HelpFileCandidates();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const CString& strPath) { return AfxIsFile(strPath); });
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

int AfxRunApplication(const char* pszProgramPath, std::vector<CString> arguments)
{
    AfxWinInit(pszProgramPath);
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return 1;
    pApp->m_arguments = std::move(arguments);
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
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
