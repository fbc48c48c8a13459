#pragma once

#include <functional>

class View;

// Holds back what a late reply wants to show (an alert, a confirmation) while its screen is
// covered, and shows it when the screen is on display again. A screen that was left for good
// never shows it, so a late outcome never opens over, or pops, another screen.
class ShownGate
{
public:
    explicit ShownGate(const View &view) : m_view(view) {}
    // Runs step now when the screen is on display, else keeps it (the newest replaces older ones).
    void run(std::function<void()> step);
    // Runs and forgets the kept step; for the screen's activation.
    void flush();
    bool hasPending() const { return bool(m_pending); }

    // Pops the screen only while it is on display: popping from under another screen would pop
    // that one instead.
    static void popIfShown(View &view);

private:
    const View &m_view;
    std::function<void()> m_pending;
};
