#pragma once
// The names of the temporary files being written, kept where a signal handler (or Windows'
// console handler, on a thread of its own) can read them without taking a lock or allocating:
// a few fixed slots, each published by an atomic flag once its name is whole. Inside
// platform/text only; the names are the system's own (UTF-8 here, UTF-16 on Windows).

#include <atomic>
#include <cstddef>

template <typename Char, size_t nMaxLength> class CTemporaryNames
{
public:
    static_assert(std::atomic<int>::is_always_lock_free, "a handler may read no locked flag");

    // The slot that now holds name, or -1 when every slot is taken or the name is too long (an
    // interruption then leaves that file behind, as it did before).
    int Add(const Char* pszName, size_t nLength)
    {
        if (nLength >= nMaxLength)
            return -1;
        for (int n = 0; n < kSlots; ++n)
        {
            int nFree = kFree;
            if (!m_slots[n].nState.compare_exchange_strong(nFree, kFilling))
                continue;
            for (size_t i = 0; i < nLength; ++i)
                m_slots[n].szName[i] = pszName[i];
            m_slots[n].szName[nLength] = Char(0);
            m_slots[n].nState.store(kReady);
            return n;
        }
        return -1;
    }

    void Remove(int nSlot)
    {
        if (nSlot >= 0 && nSlot < kSlots)
            m_slots[nSlot].nState.store(kFree);
    }

    // Hands each name kept to remove; async-signal-safe when remove is.
    template <typename Remove> void RemoveAll(Remove remove)
    {
        for (Slot& slot : m_slots)
            if (slot.nState.load() == kReady)
                remove(slot.szName);
    }

private:
    // One output a run, and the dialog and rumbex-cli make one run at a time; the rest is room.
    static constexpr int kSlots = 4;
    enum
    {
        kFree,
        kFilling,
        kReady
    };
    struct Slot
    {
        std::atomic<int> nState{kFree};
        Char szName[nMaxLength];
    };
    Slot m_slots[kSlots];
};
