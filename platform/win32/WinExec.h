#pragma once
// Starting another program by command line.

#include "platform/win32/WinTypes.h"

#include <functional>
#include <string>

#ifdef _WIN32
// The system's WinExec cannot be hooked by the tests; the programs call this one instead.
#define WinExec RumbexWinExec
#endif

// Error results of WinExec; any result above 31 means the program was started.
constexpr UINT WINEXEC_OUT_OF_RESOURCES = 0;
constexpr UINT WINEXEC_FILE_NOT_FOUND = 2;
constexpr UINT WINEXEC_PATH_NOT_FOUND = 3;
constexpr UINT WINEXEC_BAD_FORMAT = 11;
constexpr UINT WINEXEC_STARTED = 33;

// Starts the program that the command line's first word names, passing the remaining words as
// its arguments (double quotes group words). A bare name is looked up in the caller's own
// folder first, then in the folders of PATH; never in the current folder. A name that ends in
// ".exe" and is not found as written is found without the extension. Returns WINEXEC_STARTED
// or one of the error results. The started program runs on its own: it is not waited for, and
// it keeps running when the caller ends. Every program here decides for itself how to show its
// window, so the show command is passed on to no one.
UINT WinExec(const char* pszCmdLine, UINT uCmdShow);

// Where a bare program name is looked for: the calling program's own folder (nowhere when
// empty), then the folders of the PATH-style list strPath, whose relative folders are skipped.
struct CProgramSearch
{
    std::string strOwnFolder;
    std::string strPath;
};

// The program file a bare name stands for, searched where search says; empty when not found.
std::string FindProgram(const std::string& strName, const CProgramSearch& search);

// Replaces WinExec for the tests of its callers; an empty hook restores it.
using WinExecHook = std::function<UINT(const char* pszCmdLine, UINT uCmdShow)>;
void SetWinExecHook(WinExecHook hook);
