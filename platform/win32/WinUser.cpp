#include "platform/win32/WinUser.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef _WIN32

bool IsDisplayAvailable()
{
    return true;
}

void ExitIfNoDisplay() {}

#else

int GetSystemMetrics(int nIndex)
{
    // Icons are drawn at the classic sizes whatever the screen; other metrics are not asked for.
    switch (nIndex)
    {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

DWORD GetTickCount()
{
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool IsDisplayAvailable()
{
    auto isSet = [](const char* pszName)
    {
        const char* pszValue = std::getenv(pszName);
        return pszValue && *pszValue;
    };
    // A platform named outright (offscreen, vnc, ...) needs no desktop, except the two desktops'
    // own, which need theirs; with none named, either desktop will do.
    const char* pszPlatform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view platform = pszPlatform ? pszPlatform : "";
    if (platform.starts_with("xcb"))
        return isSet("DISPLAY");
    if (platform.starts_with("wayland"))
        return isSet("WAYLAND_DISPLAY");
    return !platform.empty() || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void ExitIfNoDisplay()
{
    if (IsDisplayAvailable())
        return;
    // Written for the terminal, in UTF-8 whatever the program's own code page.
    static const char8_t kNoDisplay[] =
        u8"No hay una pantalla gráfica donde mostrar la ventana; para convertir sin ventanas "
        u8"use rumbex-cli\n";
    std::fwrite(kNoDisplay, 1, sizeof kNoDisplay - 1, stderr);
    std::exit(1);
}

#endif
