#pragma once
// Everything the program's dialog code includes from the framework.

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/PaintDC.h"
#include "platform/mfc/Prompt.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
