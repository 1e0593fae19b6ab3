#include "platform/mfc/WinApp.h"

// The program's entry belongs to the framework, as on the platform the program was written for.
int main(int argc, char* argv[])
{
    return AfxWinMain(argc, argv);
}
