#pragma once
// Drives the converter's dialog as a person would, without showing it: choose a kind from the
// selector, type into fields, click buttons. Prompts are answered by CScriptedPrompts.

#include "platform/mfc/Afx.h"
#include "rumbex/Resource.h"
#include "rumbex/rumbexDlg.h"
#include "tests/support/DialogDriver.h"

#include <deque>
#include <utility>
#include <vector>

// Records every prompt; message boxes answer m_nMessageAnswer, file choosers answer from a
// queue of (result, path), IDCANCEL once the queue is empty.
class CScriptedPrompts : public CPromptHook
{
public:
    CScriptedPrompts() : m_pOld(AfxSetPromptHook(this)) {}
    ~CScriptedPrompts() override { AfxSetPromptHook(m_pOld); }
    CScriptedPrompts(const CScriptedPrompts&) = delete;
    CScriptedPrompts& operator=(const CScriptedPrompts&) = delete;

    int MessageBox(const AfxMessageBoxRequest& request) override
    {
        m_messages.push_back(request);
        return m_nMessageAnswer;
    }

    int FileDialog(const AfxFileDialogRequest& request, CString& rPathName) override
    {
        m_fileRequests.push_back(request);
        if (m_fileAnswers.empty())
            return IDCANCEL;
        const auto [nResult, path] = m_fileAnswers.front();
        m_fileAnswers.pop_front();
        if (nResult == IDOK)
            rPathName = path;
        return nResult;
    }

    // A chooser of several types answers the type m_nChosenType (1 for the first), or leaves
    // the one it was shown first when that is 0.
    int FileDialogOfTypes(const AfxFileDialogRequest& request, CString& rPathName,
                          DWORD& rnFilterIndex) override
    {
        m_typesShownFirst.push_back(rnFilterIndex);
        if (m_nChosenType)
            rnFilterIndex = m_nChosenType;
        return FileDialog(request, rPathName);
    }

    std::vector<CString> MessageTexts() const
    {
        std::vector<CString> texts;
        for (const AfxMessageBoxRequest& request : m_messages)
            texts.push_back(request.text);
        return texts;
    }

    int m_nMessageAnswer = IDOK;
    std::vector<AfxMessageBoxRequest> m_messages;
    std::vector<AfxFileDialogRequest> m_fileRequests;
    std::deque<std::pair<int, CString>> m_fileAnswers;
    DWORD m_nChosenType = 0;
    std::vector<DWORD> m_typesShownFirst;

private:
    CPromptHook* m_pOld;
};

// Picks an item of the selector as the user does, which notifies the dialog.
inline void ChooseKind(CConverterDlg& dlg, int nKind)
{
    ChooseItem(dlg, IDC_KIND, nKind);
}

inline void Click(CConverterDlg& dlg, int nID)
{
    PressButton(dlg, nID);
}

inline void Type(CConverterDlg& dlg, int nID, const char* pszText)
{
    dlg.GetDlgItem(nID)->SetWindowText(pszText);
}

inline CString TextOf(CConverterDlg& dlg, int nID)
{
    return dlg.GetDlgItem(nID)->GetWindowText();
}

inline bool IsShown(CConverterDlg& dlg, int nID)
{
    return (dlg.GetDlgItem(nID)->GetStyle() & WS_VISIBLE) != 0;
}

inline bool IsEnabled(CConverterDlg& dlg, int nID)
{
    return (dlg.GetDlgItem(nID)->GetStyle() & WS_DISABLED) == 0;
}
