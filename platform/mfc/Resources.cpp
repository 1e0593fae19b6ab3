#include "platform/mfc/Resources.h"

#include <QIcon>
#include <map>
#include <memory>

struct HICON__
{
    QIcon icon;
};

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

HICON AfxLoadIcon(unsigned nID)
{
    static std::map<unsigned, std::unique_ptr<HICON__>> loaded;
    if (auto it = loaded.find(nID); it != loaded.end())
        return it->second.get();
    for (int i = 0; g_pResources && i < g_pResources->iconCount; ++i)
    {
        const ICONRESOURCE& rIcon = g_pResources->icons[i];
        if (rIcon.id != nID)
            continue;
        auto pIcon = std::make_unique<HICON__>();
        for (int j = 0; j < rIcon.imageCount; ++j)
            pIcon->icon.addFile(QString::fromUtf8(rIcon.images[j]));
        return (loaded[nID] = std::move(pIcon)).get();
    }
    return nullptr;
}

const QIcon& AfxIconToQIcon(HICON hIcon)
{
    static const QIcon none;
    return hIcon ? hIcon->icon : none;
}
