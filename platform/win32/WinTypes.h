#pragma once
// The plain types and constants of the Windows platform that the programs' code is written in.

#ifdef _WIN32
// On Windows the types and constants are the system's own.
#include "platform/win32/SystemHeadersWin32.h"
#else
#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD = std::uint32_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

// Dialog results and standard command ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
#endif
