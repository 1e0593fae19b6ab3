// The Windows side of the application: its entry, its message loop, and the files it asks
// about.
#include "platform/mfc/Backend.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/windows/WinBackend.h"
#include "platform/mfc/windows/WinText.h"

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
    return AfxRunApplication(AfxFromWide(path));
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
        // Keys reach a dialog's controls through its dialog manager.
        const HWND hTop = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (hTop && ::IsDialogMessageW(hTop, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

BOOL AfxIsFile(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesW(WideFileName(strPath).c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && !(dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}
