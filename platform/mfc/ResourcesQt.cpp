// The Qt side of icons: an icon of the resource script is a QIcon of its images.
#include "platform/mfc/Resources.h"
#include "platform/mfc/BackendQt.h"

#include <QIcon>
#include <map>
#include <memory>

struct HICON__
{
    QIcon icon;
};

HICON AfxLoadIcon(unsigned nID)
{
    static std::map<unsigned, std::unique_ptr<HICON__>> loaded;
    const AFX_RESOURCES* pResources = AfxGetResources();
    if (auto it = loaded.find(nID); it != loaded.end())
        return it->second.get();
    for (int i = 0; pResources && i < pResources->iconCount; ++i)
    {
        const ICONRESOURCE& rIcon = pResources->icons[i];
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
