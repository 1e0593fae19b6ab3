/*
 * Bounds a wait in a test: Start records what is awaited and since when, and CheckBound, which
 * acts only when called, ends the whole process once kBound has passed.
 */
#include "tests/support/BoundedWait.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

void CBoundedWait::Start(std::string what)
{
    m_strWhat = std::move(what);
    m_started = std::chrono::steady_clock::now();
    m_bPending = true;
}

void CBoundedWait::CheckBound() const
{
    if (!m_bPending || std::chrono::steady_clock::now() - m_started < kBound)
        return;
    ADD_FAILURE() << "waited more than " << kBound.count() << " s for " << m_strWhat;
    // _Exit flushes no stdio buffers, so the failure text could be lost without this.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

namespace
{
class CDropAtTestEnd : public testing::EmptyTestEventListener
{
public:
    explicit CDropAtTestEnd(std::function<void()> drop) : m_drop(std::move(drop)) {}
    void OnTestEnd(const testing::TestInfo&) override { m_drop(); }

private:
    std::function<void()> m_drop;
};
} // namespace

void CBoundedWait::DropPendingAtEachTestEnd(std::function<void()> drop)
{
    // googletest owns and deletes the listener; whatever drop captures must outlive the last test.
    testing::UnitTest::GetInstance()->listeners().Append(new CDropAtTestEnd(std::move(drop)));
}
