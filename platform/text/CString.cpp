#include "platform/text/CString.h"

#include <algorithm>
#include <cstdio>

namespace
{
bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

size_t Clamp(int n, size_t limit)
{
    return n < 0 ? 0 : std::min(static_cast<size_t>(n), limit);
}
} // namespace

void CString::FormatV(const char* pszFormat, va_list args)
{
    va_list probe;
    va_copy(probe, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, pszFormat, probe);
    va_end(probe);
    if (n < 0)
    {
        m_str.clear();
        return;
    }
    if (static_cast<size_t>(n) < sizeof small)
    {
        m_str.assign(small, static_cast<size_t>(n));
        return;
    }
    m_str.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(m_str.data(), m_str.size(), pszFormat, args);
    m_str.resize(static_cast<size_t>(n));
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

int CString::Find(char ch, int nStart) const
{
    size_t at = m_str.find(ch, Clamp(nStart, m_str.size()));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (nStart < 0 || static_cast<size_t>(nStart) > m_str.size())
        return -1;
    size_t at = m_str.find(pszSub ? pszSub : "", static_cast<size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    size_t at = m_str.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int nCount) const
{
    return CString(m_str.substr(0, Clamp(nCount, m_str.size())));
}

CString CString::Mid(int nFirst) const
{
    return CString(m_str.substr(Clamp(nFirst, m_str.size())));
}

CString CString::Mid(int nFirst, int nCount) const
{
    size_t first = Clamp(nFirst, m_str.size());
    return CString(m_str.substr(first, Clamp(nCount, m_str.size() - first)));
}

CString& CString::TrimLeft()
{
    auto first = std::find_if_not(m_str.begin(), m_str.end(), IsCSpace);
    m_str.erase(m_str.begin(), first);
    return *this;
}

CString& CString::TrimRight()
{
    auto last = std::find_if_not(m_str.rbegin(), m_str.rend(), IsCSpace);
    m_str.erase(last.base(), m_str.end());
    return *this;
}

CString& CString::Trim()
{
    TrimRight();
    return TrimLeft();
}
