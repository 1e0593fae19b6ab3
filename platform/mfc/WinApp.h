#pragma once
// The application object: one per program, built during static initialisation. The program's
// entry creates the window system, loads its Spanish texts and calls InitInstance; when that
// returns FALSE the program ends, otherwise Run serves the window system until the last window
// closes.

#include "platform/mfc/CmdTarget.h"
#include "platform/text/CString.h"

#include <vector>

class CWnd;

constexpr UINT ID_HELP = 0xE146;

// What WinHelp is asked to show; the guide has no topics of its own, so each opens it whole.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_FINDER = 0x000B;

// What the program's command line asks for; the program takes no switches, so its first
// argument names the file it opens.
class CCommandLineInfo
{
public:
    CString m_strFileName; // empty when the command line names none
};

class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    HICON LoadIcon(unsigned nIDResource) const;

    // Reads m_arguments into rCmdInfo.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;

    // F1: the program's guide, through WinHelp.
    void OnHelp();

    // Opens the program's guide, an HTML file named after the program ("rumbex.html"), in the
    // desktop's browser. It is looked for beside the program (a build's bin/ holds a copy) and
    // then where an install puts it, share/<program>/ beside the program's bin/. Without the
    // guide, or without a browser to show it, a message box says where it is or should be.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // The places the guide is looked for, in order.
    std::vector<CString> HelpFileCandidates() const;

    // The program file's name without its folder and extension, unless the object was
    // constructed with a name.
    const char* m_pszAppName = nullptr;
    CString m_strExeFolder;
    CWnd* m_pMainWnd = nullptr;
    // The arguments the program was started with, after its own name, in the program's code
    // page; the window system's own options (Qt's) are not among them.
    std::vector<CString> m_arguments;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    friend void AfxWinInit(const char* pszProgramPath);
};

CWinApp* AfxGetApp();
const char* AfxGetAppName();

// Takes the application's name and folder from the program's path (argv[0]).
void AfxWinInit(const char* pszProgramPath);

// The program's whole life: window system, translations, InitInstance, Run or exit.
int AfxWinMain(int argc, char* argv[]);

// Delivers the window system's waiting messages (painting, timers) and returns at once: a long
// command on the window's thread calls it now and then, so that its windows stay drawn.
void AfxPumpWaitingMessages();

// Kept for the shape of InitInstance: controls hosted by the dialogs are all native here, and
// the look of the controls is the window system's, so both do nothing.
inline void AfxEnableControlContainer() {}
inline BOOL Enable3dControlsStatic()
{
    return TRUE;
}
