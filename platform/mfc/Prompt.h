#pragma once
// Modal prompts: message boxes and file choosers. All of them go through one replaceable hook,
// so tests answer them and the program never blocks on a person there.

#include "platform/text/CString.h"
#include "platform/win32/WinUser.h"

struct AfxMessageBoxRequest
{
    HWND hOwner;
    CString text;
    CString caption;
    UINT nType; // MB_ buttons and icon
};

struct AfxFileDialogRequest
{
    HWND hOwner;
    BOOL bOpen;     // open or save form
    CString defExt; // appended to a name typed without extension, when not empty
    CString fileName;
    DWORD dwFlags;  // OFN_
    CString filter; // "description|pattern;pattern|...|", patterns match regardless of case
};

class CPromptHook
{
public:
    virtual ~CPromptHook() = default;
    // Returns the button pressed: IDOK, IDCANCEL, IDYES, IDNO.
    virtual int MessageBox(const AfxMessageBoxRequest& request) = 0;
    // Returns IDOK with the chosen full path, or IDCANCEL.
    virtual int FileDialog(const AfxFileDialogRequest& request, CString& rPathName) = 0;
    // The same, for a chooser of several file types: rnFilterIndex is the type shown first on
    // the way in and the one chosen on the way out, 1 for the filter's first. A hook that does
    // not say otherwise answers as FileDialog does and leaves the type as it was.
    virtual int FileDialogOfTypes(const AfxFileDialogRequest& request, CString& rPathName,
                                  DWORD& /*rnFilterIndex*/)
    {
        return FileDialog(request, rPathName);
    }
    // Shows a document (the program's guide) in the desktop's viewer for its kind; FALSE when
    // none could be started. A hook that does not say otherwise opens nothing.
    virtual BOOL ShowDocument(const CString& /*strPath*/) { return FALSE; }
};

// Installs a hook (null: the window system's own prompts) and returns the previous one.
CPromptHook* AfxSetPromptHook(CPromptHook* pHook);
CPromptHook* AfxGetPromptHook();

// A message box captioned with the application's name.
int AfxMessageBox(const char* pszText, UINT nType = MB_OK);

// Every message box goes to the hook through here. A box given no icon gets the one its buttons
// call for: the exclamation mark over OK (or OK and Cancel), the question mark over Yes and No.
int AfxShowMessageBox(AfxMessageBoxRequest request);

class CFileDialog
{
public:
    explicit CFileDialog(BOOL bOpenFileDialog, const char* pszDefExt = nullptr,
                         const char* pszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char* pszFilter = nullptr, class CWnd* pParentWnd = nullptr);

    INT_PTR DoModal();
    CString GetPathName() const { return m_strPathName; }
    CString GetFileName() const; // the name without its folder
    CString GetFileExt() const;  // the text after the name's last point, empty when none

    // The chooser's settings the program may read or set, as the platform's structure names
    // them: the file type shown first, and after DoModal the one chosen (1 for the first).
    struct
    {
        DWORD nFilterIndex = 1;
    } m_ofn;

private:
    AfxFileDialogRequest m_request;
    CString m_strPathName;
};
