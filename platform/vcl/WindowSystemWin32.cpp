// The forms' window system on Win32: the message loop, the forms' windows (painted with GDI,
// their controls drawn by the views of ViewsWin32.cpp, at the density of the window's monitor),
// timers, and the files built into the program as resources.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GdiWin32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace
{

constexpr wchar_t kFormClass[] = L"RumbexForm";

// The resource a file built into the program is stored as: its name in capitals, as the
// resource compiler keeps names.
std::wstring ResourceName(const CString& strFile)
{
    std::wstring name = ToWide(strFile);
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - 32);
    return name;
}

bool ReadResource(const CString& strName, std::string& bytes)
{
    HRSRC hInfo = FindResourceW(nullptr, ResourceName(strName).c_str(), MAKEINTRESOURCEW(10));
    HGLOBAL hData = hInfo ? LoadResource(nullptr, hInfo) : nullptr;
    const void* pData = hData ? LockResource(hData) : nullptr;
    if (!pData)
        return false;
    bytes.assign(static_cast<const char*>(pData), SizeofResource(nullptr, hInfo));
    return true;
}

// The density every window takes instead of its monitor's, when set.
int g_nFormDpi = 0;

// The system's answers that older Windows lacks, looked up once.
using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiProc = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <class T> T SystemProc(const wchar_t* pszModule, const char* pszName)
{
    HMODULE hModule = GetModuleHandleW(pszModule);
    if (!hModule)
        hModule = LoadLibraryW(pszModule); // kept for the life of the program
    return hModule ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)))
                   : nullptr;
}

// Windows 10 from 1607 on: the window's own dots per inch.
UINT WindowDpi(HWND hWnd)
{
    static const auto pProc = SystemProc<GetDpiForWindowProc>(L"user32.dll", "GetDpiForWindow");
    return pProc ? pProc(hWnd) : 0;
}

// Windows 8.1 on: the effective dots per inch of the monitor the window is on.
UINT MonitorDpi(HWND hWnd)
{
    static const auto pProc = SystemProc<GetDpiForMonitorProc>(L"shcore.dll", "GetDpiForMonitor");
    constexpr int kEffectiveDpi = 0;
    UINT nX = 0, nY = 0;
    if (!pProc ||
        pProc(MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &nX, &nY) != S_OK)
        return 0;
    return nX;
}

// The window's outer rectangle around its client rectangle rc, with the caption and borders the
// system draws at nDpi (Windows 10 from 1607 on), else at the screen's density.
void AddFrame(RECT& rc, DWORD dwStyle, DWORD dwExStyle, int nDpi)
{
    static const auto pProc =
        SystemProc<AdjustWindowRectExForDpiProc>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (!pProc || !pProc(&rc, dwStyle, FALSE, dwExStyle, static_cast<UINT>(nDpi)))
        AdjustWindowRectEx(&rc, dwStyle, FALSE, dwExStyle);
}

// Before that, one density for the whole screen.
UINT ScreenDpi()
{
    HDC hdc = GetDC(nullptr);
    const int n = hdc ? GetDeviceCaps(hdc, LOGPIXELSX) : 0;
    if (hdc)
        ReleaseDC(nullptr, hdc);
    return n > 0 ? static_cast<UINT>(n) : 0;
}

// The density the window is to be drawn at: the one set for every window, else the system's
// answer for the window, its monitor or the screen, in that order.
int QueryDpi(HWND hWnd)
{
    if (g_nFormDpi)
        return g_nFormDpi;
    UINT nDpi = WindowDpi(hWnd);
    if (!nDpi)
        nDpi = MonitorDpi(hWnd);
    if (!nDpi)
        nDpi = ScreenDpi();
    return nDpi ? static_cast<int>(nDpi) : kFormDpi;
}

DWORD StyleOf(TFormBorderStyle borderStyle)
{
    switch (borderStyle)
    {
    case bsNone:
        return WS_POPUP;
    case bsSingle:
        return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case bsDialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case bsSizeable:
        break;
    }
    return WS_OVERLAPPEDWINDOW;
}

class CWin32FormWindow : public CFormWindow
{
public:
    explicit CWin32FormWindow(TForm& form) : m_form(form)
    {
        InitializeWindowSystem();
        m_hWnd = CreateWindowExW(0, kFormClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), this);
    }
    ~CWin32FormWindow() override
    {
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        DestroyIcons();
    }
    CWin32FormWindow(const CWin32FormWindow&) = delete;
    CWin32FormWindow& operator=(const CWin32FormWindow&) = delete;

    // The form's place and client size are scaled to the density of the monitor the window is on;
    // should the move take it to a monitor of another density, it is scaled once more to that.
    void Update() override
    {
        const DWORD dwExStyle = m_form.GetBorderStyle() == bsDialog ? WS_EX_DLGMODALFRAME : 0;
        const DWORD dwStyle =
            StyleOf(m_form.GetBorderStyle()) | (IsWindowVisible(m_hWnd) ? WS_VISIBLE : 0);
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwStyle));
        SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(dwExStyle));
        m_nDpi = QueryDpi(m_hWnd);
        Place(dwStyle, dwExStyle);
        if (const int nDpi = QueryDpi(m_hWnd); nDpi != m_nDpi)
        {
            m_nDpi = nDpi;
            Place(dwStyle, dwExStyle);
        }
        SetWindowTextW(m_hWnd, ToWide(m_form.GetCaption()).c_str());
        SetIcons();
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    void SetVisible(bool bVisible) override
    {
        ShowWindow(m_hWnd, bVisible ? SW_SHOW : SW_HIDE);
        if (bVisible)
            UpdateWindow(m_hWnd);
    }
    bool IsVisible() const override { return IsWindowVisible(m_hWnd) != FALSE; }
    void* Handle() const override { return m_hWnd; }
    int Dpi() const { return m_nDpi; }

    // The form's colour, then its controls, the last one on top.
    void Paint(HDC hdc) const
    {
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        HBRUSH hBrush = CreateSolidBrush(ToColorRef(m_form.GetColor()));
        FillRect(hdc, &rc, hBrush);
        DeleteObject(hBrush);
        for (const TControl* p : m_form.Controls())
        {
            if (!p->GetVisible() || !p->View())
                continue;
            const int nSaved = SaveDC(hdc);
            const RECT box = DeviceBox(*p, m_nDpi);
            IntersectClipRect(hdc, box.left, box.top, box.right, box.bottom);
            static_cast<const CGdiView*>(p->View())->Paint(hdc, m_nDpi);
            RestoreDC(hdc, nSaved);
        }
    }

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == WM_NCCREATE)
        {
            const auto* pCreate = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(pCreate->lpCreateParams));
        }
        auto* pSelf = reinterpret_cast<CWin32FormWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (pSelf)
            switch (uMsg)
            {
            case WM_PAINT:
                pSelf->PaintBuffered();
                return 0;
            case WM_PRINTCLIENT:
                pSelf->Paint(reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_ERASEBKGND:
                return 1; // the paint covers every pixel
            case WM_CLOSE:
                pSelf->m_form.Close();
                return 0;
            case WM_DPICHANGED:
                pSelf->DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            default:
                break;
            }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

private:
    void Place(DWORD dwStyle, DWORD dwExStyle) const
    {
        RECT rc = {0, 0, ScaleToDpi(m_form.GetClientWidth(), m_nDpi),
                   ScaleToDpi(m_form.GetClientHeight(), m_nDpi)};
        AddFrame(rc, dwStyle, dwExStyle, m_nDpi);
        SetWindowPos(m_hWnd, nullptr, ScaleToDpi(m_form.GetLeft(), m_nDpi),
                     ScaleToDpi(m_form.GetTop(), m_nDpi), rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    // Moved to a monitor of another density, or the monitor's density changed: the window takes
    // the place and size the system offers for it, and is drawn anew at that density.
    void DpiChanged(int nDpi, const RECT& suggested)
    {
        if (g_nFormDpi)
            return;
        m_nDpi = nDpi > 0 ? nDpi : kFormDpi;
        SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }

    // Painted aside and copied at once, so the card never shows half drawn.
    void PaintBuffered() const
    {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        HDC hdcBuffer = CreateCompatibleDC(hdc);
        HBITMAP hBitmap = CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
        HGDIOBJ hOld = SelectObject(hdcBuffer, hBitmap);
        Paint(hdcBuffer);
        BitBlt(hdc, 0, 0, rc.right, rc.bottom, hdcBuffer, 0, 0, SRCCOPY);
        SelectObject(hdcBuffer, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hdcBuffer);
        EndPaint(m_hWnd, &ps);
    }

    // The program's icon (resource 128) when it has one, else the pictures the stored form
    // names: the first as the large icon, the second as the small one.
    void SetIcons()
    {
        DestroyIcons();
        HINSTANCE hInstance = GetModuleHandleW(nullptr);
        for (int nSize = 0; nSize < 2; ++nSize)
        {
            const int nPixels = GetSystemMetrics(nSize == 0 ? SM_CXICON : SM_CXSMICON);
            HICON hIcon = static_cast<HICON>(
                LoadImageW(hInstance, MAKEINTRESOURCEW(128), IMAGE_ICON, nPixels, nPixels, 0));
            const std::vector<CString>& files = m_form.IconFiles();
            if (!hIcon && !files.empty())
                hIcon = CreateIconFromPicture(files[std::min<size_t>(nSize, files.size() - 1)]);
            m_hIcons[nSize] = hIcon;
            SendMessageW(m_hWnd, WM_SETICON, nSize == 0 ? ICON_BIG : ICON_SMALL,
                         reinterpret_cast<LPARAM>(hIcon));
        }
    }
    void DestroyIcons()
    {
        for (HICON& hIcon : m_hIcons)
        {
            if (hIcon)
                DestroyIcon(hIcon);
            hIcon = nullptr;
        }
    }

    TForm& m_form;
    HWND m_hWnd = nullptr;
    int m_nDpi = kFormDpi;
    HICON m_hIcons[2] = {};
};

class CWin32TimerClock : public CTimerClock
{
public:
    explicit CWin32TimerClock(std::function<void()> onTick) : m_onTick(std::move(onTick)) {}
    ~CWin32TimerClock() override { Stop(); }
    CWin32TimerClock(const CWin32TimerClock&) = delete;
    CWin32TimerClock& operator=(const CWin32TimerClock&) = delete;

    void Start(int nInterval) override
    {
        Stop();
        m_nId = SetTimer(nullptr, 0, static_cast<UINT>(nInterval), &CWin32TimerClock::Tick);
        if (m_nId)
            Clocks()[m_nId] = this;
    }
    void Stop() override
    {
        if (!m_nId)
            return;
        KillTimer(nullptr, m_nId);
        Clocks().erase(m_nId);
        m_nId = 0;
    }
    bool Active() const override { return m_nId != 0; }

private:
    static std::map<UINT_PTR, CWin32TimerClock*>& Clocks()
    {
        static std::map<UINT_PTR, CWin32TimerClock*> clocks;
        return clocks;
    }
    // The handler may stop or destroy the clock, so it runs from a copy.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR nId, DWORD)
    {
        const auto it = Clocks().find(nId);
        if (it == Clocks().end())
            return;
        const std::function<void()> onTick = it->second->m_onTick;
        onTick();
    }

    std::function<void()> m_onTick;
    UINT_PTR m_nId = 0;
};

} // namespace

void InitializeWindowSystem()
{
    static const bool bRegistered = []
    {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &CWin32FormWindow::WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // the arrow
        wc.lpszClassName = kFormClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)bRegistered;
    StartGdiPlus();
}

void RunMessageLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void QuitMessageLoop()
{
    PostQuitMessage(0);
}

void ProcessWaitingMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            // Left for the message loop that asked for it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool ReadStoredFile(const CString& strPath, std::string& bytes)
{
    static const CString kBuiltIn = ":/forms/";
    if (strPath.Left(kBuiltIn.GetLength()) == kBuiltIn)
        return ReadResource(strPath.Mid(kBuiltIn.GetLength()), bytes);
    std::ifstream file(std::filesystem::path(ToWide(strPath)), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

int FormWindowDpi(HWND hWnd)
{
    const auto* pWindow =
        reinterpret_cast<const CWin32FormWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    return pWindow ? pWindow->Dpi() : QueryDpi(hWnd);
}

void SetFormDpi(int nDpi)
{
    g_nFormDpi = nDpi > 0 ? nDpi : 0;
}

std::unique_ptr<CFormWindow> CreateFormWindow(TForm& form)
{
    return std::make_unique<CWin32FormWindow>(form);
}

std::unique_ptr<CTimerClock> CreateTimerClock(std::function<void()> onTick)
{
    return std::make_unique<CWin32TimerClock>(std::move(onTick));
}
