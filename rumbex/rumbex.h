/*
 * Shows the main dialog from InitInstance and ends when it closes.
 */
#pragma once
// The converter's application object.

#include "platform/mfc/WinApp.h"

class CConverterApp : public CWinApp
{
public:
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CConverterApp theApp;
