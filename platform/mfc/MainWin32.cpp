#include "platform/mfc/WinApp.h"

#include <cstdlib>

// The program's entry belongs to the framework, as on the platform the program was written for.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return AfxWinMain(__argc, __argv);
}
