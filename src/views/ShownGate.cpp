/*
 * Runs a step at once or parks the latest one until its screen is active again.
 */
#include "views/ShownGate.h"

#include "platform/View.h"
#include "platform/ViewNavigator.h"

void ShownGate::run(std::function<void()> step)
{
    if (m_view.isActive()) {
        m_pending = nullptr;
        step();
    } else {
        m_pending = std::move(step);
    }
}

void ShownGate::flush()
{
    if (!m_pending || !m_view.isActive())
        return;
    // Moved out and emptied before the call, so a step that itself calls run does not lose what it
    // stores.
    std::function<void()> step = std::move(m_pending);
    m_pending = nullptr;
    step();
}

void ShownGate::popIfShown(View &view)
{
    ViewNavigator *nav = view.navigator();
    if (nav && view.isActive())
        nav->popView();
}
