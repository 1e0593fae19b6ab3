#include "platform/mfc/PaintDC.h"

#include <algorithm>
#include <vector>

namespace
{
// The device contexts open now, for FromHandle; painting is on one thread.
std::vector<CDC*>& LiveContexts()
{
    static std::vector<CDC*> contexts;
    return contexts;
}
} // namespace

CDC::CDC()
{
    LiveContexts().push_back(this);
}

CDC::~CDC()
{
    std::erase(LiveContexts(), this);
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    const auto it = std::find_if(LiveContexts().begin(), LiveContexts().end(),
                                 [hDC](const CDC* pDC) { return pDC->GetSafeHdc() == hDC; });
    return it == LiveContexts().end() ? nullptr : *it;
}
