/*
 * Lays out a screen as a column, the action bar above a content widget that takes the remaining
 * height, and turns the navigator's setActive() calls into a virtual hook followed by a signal.
 */
#include "platform/View.h"

#include "platform/ActionBar.h"
#include "platform/ViewNavigator.h"

#include <QVBoxLayout>

View::View(const QString &skinName, const FlatSkin::Style &fallback, QWidget *parent)
    : SkinnableContainer(skinName, fallback, parent), m_actionBar(new ActionBar(this)), m_content(new QWidget(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_actionBar);
    column->addWidget(m_content, 1);
}

View::~View() = default;

bool View::actionBarVisible() const
{
    // isVisible() would be false while the screen itself is not shown; isHidden() tells just what
    // was set on the bar.
    return !m_actionBar->isHidden();
}

void View::setActionBarVisible(bool visible)
{
    m_actionBar->setVisible(visible);
}

QVariant View::createReturnObject() const
{
    return {};
}

void View::setActive(bool active, const QVariant &returnedObject)
{
    if (active == m_active)
        return;
    // Set before the hook runs, so isActive() already tells the new state there, and a repeated
    // call gives no second notice.
    m_active = active;
    if (active) {
        activated(returnedObject);
        emit viewActivate(returnedObject);
    } else {
        deactivated();
        emit viewDeactivate();
    }
}

void View::setLayoutNumbers(const LayoutNumbers &numbers)
{
    if (numbers.hpadding == m_numbers.hpadding && numbers.vpadding == m_numbers.vpadding
        && numbers.hspacing == m_numbers.hspacing && numbers.vspacing == m_numbers.vspacing)
        return;
    m_numbers = numbers;
    emit layoutNumbersChanged();
}

void View::activated(const QVariant &) {}

void View::deactivated() {}

ViewNavigator *View::navigator() const
{
    return m_navigator;
}

void View::setNavigator(ViewNavigator *navigator)
{
    m_navigator = navigator;
}
