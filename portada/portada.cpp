// portada: shows the title card, and after four seconds starts the converter and ends.

#include "platform/text/StandardStreams.h"
#include "portada/rumbex1.h"

int main()
{
    OpenClosedStandardStreams();
    Application->Initialize();
    Application->CreateForm(&Form1);
    Application->Run();
    return 0;
}
