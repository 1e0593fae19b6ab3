#include "platform/mfc/WinApp.h"
#include "platform/text/StandardStreams.h"

// The program's entry belongs to the framework, as on the platform the program was written for.
int main(int argc, char* argv[])
{
    OpenClosedStandardStreams();
    return AfxWinMain(argc, argv);
}
