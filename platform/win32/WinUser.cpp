#include "platform/win32/WinUser.h"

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
