#include "tests/support/DialogDriver.h"

int main(int argc, char** argv)
{
    return RunDialogTests(argc, argv);
}
