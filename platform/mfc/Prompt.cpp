#include "platform/mfc/Prompt.h"

#include "platform/mfc/Backend.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"

#include <algorithm>

namespace
{
CPromptHook* g_pPromptHook = nullptr;
} // namespace

CPromptHook* AfxSetPromptHook(CPromptHook* pHook)
{
    CPromptHook* pOld = g_pPromptHook;
    g_pPromptHook = pHook;
    return pOld;
}

CPromptHook* AfxGetPromptHook()
{
    return g_pPromptHook ? g_pPromptHook : AfxGetWindowSystemPrompts();
}

int AfxShowMessageBox(AfxMessageBoxRequest request)
{
    if ((request.nType & MB_ICONMASK) == 0)
        request.nType |=
            (request.nType & MB_TYPEMASK) == MB_YESNO ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    return AfxGetPromptHook()->MessageBox(request);
}

int AfxMessageBox(const char* pszText, UINT nType)
{
    CWinApp* pApp = AfxGetApp();
    const HWND hOwner = pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->GetSafeHwnd() : nullptr;
    return AfxShowMessageBox({hOwner, CString(pszText), CString(AfxGetAppName()), nType});
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* pszDefExt, const char* pszFileName,
                         DWORD dwFlags, const char* pszFilter, CWnd* pParentWnd)
    : m_request{pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                bOpenFileDialog,
                CString(pszDefExt),
                CString(pszFileName),
                dwFlags,
                CString(pszFilter)}
{
}

INT_PTR CFileDialog::DoModal()
{
    CString strPath;
    CWinApp* pApp = AfxGetApp();
    if (!m_request.hOwner && pApp && pApp->m_pMainWnd)
        m_request.hOwner = pApp->m_pMainWnd->GetSafeHwnd();
    const int nResult =
        AfxGetPromptHook()->FileDialogOfTypes(m_request, strPath, m_ofn.nFilterIndex);
    if (nResult == IDOK)
        m_strPathName = strPath;
    return nResult;
}

CString CFileDialog::GetFileName() const
{
    const int nSlash = std::max(m_strPathName.ReverseFind('/'), m_strPathName.ReverseFind('\\'));
    return m_strPathName.Mid(nSlash + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind('.');
    return nDot < 0 ? CString() : strName.Mid(nDot + 1);
}
