#include "platform/mfc/Resources.h"

namespace
{
const AFX_RESOURCES* g_pResources = nullptr;
}

const AFX_RESOURCES* AfxSetResources(const AFX_RESOURCES* pResources)
{
    const AFX_RESOURCES* pOld = g_pResources;
    g_pResources = pResources;
    return pOld;
}

const DLGTEMPLATE* AfxFindDialogTemplate(unsigned nID)
{
    for (int i = 0; g_pResources && i < g_pResources->dialogCount; ++i)
    {
        if (g_pResources->dialogs[i]->id == nID)
            return g_pResources->dialogs[i];
    }
    return nullptr;
}

BOOL AfxLoadString(unsigned nID, CString& rString)
{
    for (int i = 0; g_pResources && i < g_pResources->stringCount; ++i)
    {
        if (g_pResources->strings[i].id == nID)
        {
            rString = g_pResources->strings[i].text;
            return !rString.IsEmpty();
        }
    }
    rString.Empty();
    return FALSE;
}

const AFX_RESOURCES* AfxGetResources()
{
    return g_pResources;
}
