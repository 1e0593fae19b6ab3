#pragma once
// CWnd: a window of the program, found by its control id and known by its window handle, with
// the window operations the program calls. Control classes add the few operations of their kind.
// A CWnd does not own its window: the dialog does. Attaching several CWnd objects to one control
// is fine; each one goes quiet when the window is destroyed. Which members each window system's
// back end defines, and which are written once, is listed in Backend.h.

#include "platform/mfc/CmdTarget.h"
#include "platform/text/CString.h"

#include <map>
#include <memory>

class CDataExchange;
class CMenu;

class CRect : public RECT
{
public:
    CRect() = default;
    CRect(long l, long t, long r, long b) : RECT{l, t, r, b} {}
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    operator LPRECT() { return this; }
};

class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window system's handle of this window (null when not attached); after the window is
    // destroyed the handle stays, but stands for nothing.
    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND hWnd, int nID);
    void Detach();
    BOOL IsAttached() const;

    int GetDlgCtrlID() const { return m_nID; }
    CWnd* GetDlgItem(int nID) const;

    void SetWindowText(const char* pszText);
    void GetWindowText(CString& rString) const;
    CString GetWindowText() const;

    BOOL ShowWindow(int nCmdShow);
    // A disabled control is greyed and takes no input. A disabled dialog takes no input either,
    // from the keyboard, the mouse or its close box, but its controls look and paint as before:
    // a long command disables its dialog while it keeps the window drawn. Its cancel button
    // (CButton::SetCancelWhileDisabled) is the one exception.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    // WS_VISIBLE and WS_DISABLED reflect this window's own state, whatever its parent's.
    DWORD GetStyle() const;
    BOOL IsIconic() const;
    void GetClientRect(LPRECT lpRect) const;
    void Invalidate(BOOL bErase = TRUE);

    CMenu* GetSystemMenu(BOOL bRevert);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // Shows a modal message box owned by this window; without a caption it reads the
    // application's name.
    int MessageBox(const char* pszText, const char* pszCaption = nullptr, UINT nType = MB_OK);

    // Lets files be dropped onto this window from the desktop's file manager: each drop comes
    // as WM_DROPFILES, to the OnDropFiles of the window's map. A drop onto one of its controls
    // is the window's, an edit field's own taking of the dropped text notwithstanding.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Delivers a message through the message maps as the window system would.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Default handlers of the window messages a map may route elsewhere.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    // The files are read with AfxDragQueryFileCount and AfxDragQueryFile; the back end lets the
    // drop go once the handler returns, so a handler need not (and must not) finish it.
    void OnDropFiles(HDROP hDropInfo);

protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnClose();

private:
    HWND m_hWnd = nullptr;
    int m_nID = 0;
    std::unique_ptr<CMenu> m_pSystemMenu;
    HICON m_hIconBig = nullptr;
    HICON m_hIconSmall = nullptr;
    mutable std::map<int, std::unique_ptr<CWnd>> m_items; // what GetDlgItem hands out
};

// The files of a drop, in the order the file manager gives them, each as a full path in the
// program's code page (a character it lacks comes as '?').
UINT AfxDragQueryFileCount(HDROP hDropInfo);
CString AfxDragQueryFile(HDROP hDropInfo, UINT nFile);

// A popup menu; the only one the program uses is a window's system menu.
class CMenu
{
public:
    explicit CMenu(CWnd* pOwner);
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // An MF_STRING item sends WM_SYSCOMMAND with nIDNewItem to the owner when chosen.
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, const char* pszNewItem = nullptr);

    // Opens the menu at a point on the screen, in the window system's logical pixels.
    void Popup(int x, int y);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

class CStatic : public CWnd
{
};

class CButton : public CWnd
{
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
    // Makes this push button its disabled dialog's way out of a long command: it alone still
    // takes the mouse, and the dialog's Esc and close box (Alt+F4 too) click it. It never takes
    // the focus meanwhile, so the command ends with the focus where it found it. FALSE makes it
    // an ordinary button again.
    void SetCancelWhileDisabled(BOOL bCancel = TRUE);
};

class CEdit : public CWnd
{
public:
    int GetLineCount() const;
    void LineScroll(int nLines, int nChars = 0);
};

class CProgressCtrl : public CWnd
{
public:
    void SetRange32(int nLower, int nUpper);
    int SetPos(int nPos); // returns the previous position
};

class CComboBox : public CWnd
{
public:
    static constexpr int CB_ERR = -1;
    int GetCurSel() const;
    int SetCurSel(int nSelect); // -1 clears the selection; CB_ERR when out of range
};
