// The Windows side of the application: its entry, its message loop, and the files it asks
// about.
#include "platform/mfc/Backend.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/BackendWin32.h"
#include "platform/text/SystemWin32.h"

#include <commctrl.h>

void AfxInitCommonControls()
{
    static const BOOL bDone = []
    {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
        return ::InitCommonControlsEx(&controls);
    }();
    static_cast<void>(bDone);
}

void AfxPreferSpanishTexts()
{
    // The system's own texts (buttons, file choosers, its messages) in Mexican Spanish, else
    // Spain's, where the system has them; without either it keeps its own language.
    ULONG nSet = 0;
    ::SetThreadPreferredUILanguages(MUI_LANGUAGE_NAME, L"es-MX\0es-ES\0", &nSet);
}

int AfxWinMain(int /*argc*/, char* /*argv*/[])
{
    AfxPreferSpanishTexts();
    AfxInitCommonControls();
    std::wstring path(MAX_PATH, L'\0');
    DWORD nLength = 0;
    while ((nLength = ::GetModuleFileNameW(nullptr, path.data(),
                                           static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(nLength);
    // The narrow arguments are the system's code page's; the wide command line keeps every
    // character of a name the desktop passes ("Abrir con", a drop onto the program's icon).
    return AfxRunApplication(FromWide(path), AfxSplitCommandLine(::GetCommandLineW()));
}

std::vector<CString> AfxSplitCommandLine(const wchar_t* pszCommandLine)
{
    std::vector<CString> arguments;
    int nCount = 0;
    LPWSTR* ppArguments = ::CommandLineToArgvW(pszCommandLine, &nCount);
    if (!ppArguments)
        return arguments;
    for (int i = 1; i < nCount; ++i)
        arguments.push_back(FromWide(ppArguments[i]));
    ::LocalFree(ppArguments);
    return arguments;
}

int CWinApp::Run()
{
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    const int nCode = static_cast<int>(msg.wParam);
    return ExitInstance() ? ExitInstance() : nCode;
}

namespace
{
// Input for a disabled window is refused, not delivered later, as the window system refuses a
// click on it: keys, mouse buttons and the wheel, and the requests to close it (Alt+F4 and the
// close box come as keys and clicks; a task bar's "close" posts them). Its children are not
// disabled themselves, so the keys that reach them from its focus are stopped here.
bool IsRefusedInput(const MSG& msg, HWND hTop)
{
    if (!hTop || (::IsWindowEnabled(hTop) && !AfxIsInputRefused(hTop)))
        return false;
    const UINT nMessage = msg.message;
    if (nMessage == WM_MOUSEMOVE || nMessage == WM_NCMOUSEMOVE)
        return false;
    return (nMessage >= WM_KEYFIRST && nMessage <= WM_KEYLAST) ||
           (nMessage >= WM_MOUSEFIRST && nMessage <= WM_MOUSELAST) ||
           (nMessage >= WM_NCMOUSEMOVE && nMessage <= WM_NCXBUTTONDBLCLK) ||
           nMessage == WM_CONTEXTMENU || nMessage == WM_CLOSE ||
           (nMessage == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
}
bool IsCancelRequest(const MSG& msg)
{
    switch (msg.message)
    {
    case WM_KEYDOWN:
        return msg.wParam == VK_ESCAPE;
    case WM_SYSKEYDOWN:
        return msg.wParam == VK_F4;
    case WM_NCLBUTTONDOWN:
        return msg.wParam == HTCLOSE;
    case WM_SYSCOMMAND:
        return (msg.wParam & 0xFFF0) == SC_CLOSE;
    case WM_CLOSE:
        return true;
    default:
        return false;
    }
}

// A refused input that a disabled window's cancel button still takes: Esc and the close box
// click it, and so does the mouse. The button's own handling of the mouse would give it the
// focus, so the pump draws it pressed and released itself and sends the click.
void ServeCancelButton(const MSG& msg, HWND hTop)
{
    const HWND hCancel = AfxGetCancelButton(hTop);
    if (!hCancel || !::IsWindowVisible(hCancel) || !::IsWindowEnabled(hCancel))
        return;
    bool bClick = IsCancelRequest(msg);
    if ((msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) && msg.hwnd == hCancel)
        ::SendMessageW(hCancel, BM_SETSTATE, TRUE, 0);
    else if (msg.message == WM_LBUTTONUP &&
             (::SendMessageW(hCancel, BM_GETSTATE, 0, 0) & BST_PUSHED))
    {
        ::SendMessageW(hCancel, BM_SETSTATE, FALSE, 0);
        bClick = msg.hwnd == hCancel;
    }
    if (bClick)
        ::SendMessageW(hTop, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hCancel), BN_CLICKED),
                       reinterpret_cast<LPARAM>(hCancel));
}
} // namespace

void AfxPumpWaitingMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            // Left for the loop that waits for it.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        const HWND hTop = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (IsRefusedInput(msg, hTop))
        {
            ServeCancelButton(msg, hTop);
            continue;
        }
        // Keys reach a dialog's controls through its dialog manager.
        if (hTop && ::IsDialogMessageW(hTop, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

BOOL AfxIsFile(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesW(ToWide(strPath).c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
