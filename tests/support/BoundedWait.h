#pragma once
// How long a dialog driver waits for what a test expects to show (a modal loop, a message box, a
// popup menu): a wait that is not met within the bound fails its test, saying what it waited
// for, and ends the suite's process, since the thread is then inside a loop the test cannot
// leave. A wait still pending when its test ends was not needed (a menu that, rightly, never
// opened) and is dropped then.

#include <chrono>
#include <functional>
#include <string>

class CBoundedWait
{
public:
    static constexpr std::chrono::seconds kBound{30};

    // Starts waiting for what; the clock starts now. A new wait of the same object replaces
    // the one before.
    void Start(std::string what);
    // Ends the wait, met or dropped.
    void Stop() { m_bPending = false; }
    bool IsPending() const { return m_bPending; }
    // Called each time the driver looks again and does not find it: past the bound the test
    // fails and the process ends.
    void CheckBound() const;

    // Drops every pending wait when each test ends; called once from the suite's entry.
    static void DropPendingAtEachTestEnd(std::function<void()> drop);

private:
    std::string m_strWhat;
    std::chrono::steady_clock::time_point m_started;
    bool m_bPending = false;
};
