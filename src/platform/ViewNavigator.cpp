/*
 * Keeps a stack of screen names and brings the display in line with it later. The public methods
 * edit m_stack at once and call changed(), which queues a single commit(); that pass takes leave
 * of the shown screen, then makes or reuses the top one and activates it. m_shown is the screen on
 * display and may differ from the top of the stack until the pass has run. m_pendingReturn carries
 * a popped screen's value to the pass.
 */
#include "platform/ViewNavigator.h"

#include "platform/KeyDispatcher.h"
#include "platform/View.h"

#include <QKeyEvent>

ViewNavigator::ViewNavigator(QWidget *parent) : QWidget(parent)
{
    // The back key pops the active screen; pop-ups listen at higher priorities.
    if (KeyDispatcher *keys = KeyDispatcher::instance()) {
        keys->addListener(this, QEvent::KeyRelease, 0, [this](QKeyEvent *event) {
            // With a single screen left the key is not used here, so the bottom screen stays.
            if (!KeyDispatcher::isBackKey(event) || !isVisible() || length() < 2)
                return false;
            popView();
            return true;
        });
    }
}

ViewNavigator::~ViewNavigator() = default;

View *ViewNavigator::activeView() const
{
    return m_shown;
}

QStringList ViewNavigator::viewNames() const
{
    QStringList names;
    for (const Entry &e : m_stack)
        names << e.name;
    return names;
}

bool ViewNavigator::pushView(const QString &className)
{
    if (!m_factory.contains(className))
        return false;
    // A value left by a pop in the same turn is not meant for the new screen.
    m_pendingReturn = QVariant();
    m_stack.append({className, nullptr});
    changed();
    return true;
}

bool ViewNavigator::replaceView(const QString &className)
{
    if (!m_factory.contains(className))
        return false;
    m_pendingReturn = QVariant();
    if (!m_stack.isEmpty())
        retire(m_stack.takeLast());
    m_stack.append({className, nullptr});
    changed();
    return true;
}

void ViewNavigator::popView()
{
    if (m_stack.isEmpty())
        return;
    takeReturnValueOfTop();
    retire(m_stack.takeLast());
    changed();
}

bool ViewNavigator::popView(const View *from)
{
    if (!isTop(from))
        return false;
    popView();
    return true;
}

bool ViewNavigator::pushView(const QString &className, const View *from)
{
    return isTop(from) && pushView(className);
}

// An entry whose screen is not made yet has a null view, so no screen counts as the top until the
// pass has run.
bool ViewNavigator::isTop(const View *view) const
{
    return view && !m_stack.isEmpty() && m_stack.last().view == view;
}

void ViewNavigator::popToFirstView()
{
    if (m_stack.size() < 2)
        return;
    takeReturnValueOfTop();
    while (m_stack.size() > 1)
        retire(m_stack.takeLast());
    changed();
}

void ViewNavigator::popAll()
{
    if (m_stack.isEmpty())
        return;
    m_pendingReturn = QVariant();
    while (!m_stack.isEmpty())
        retire(m_stack.takeLast());
    changed();
}

bool ViewNavigator::restoreStack(const QStringList &classNames)
{
    if (classNames.isEmpty())
        return false;
    for (const QString &name : classNames)
        if (!m_factory.contains(name))
            return false;
    m_pendingReturn = QVariant();
    while (!m_stack.isEmpty())
        retire(m_stack.takeLast());
    for (const QString &name : classNames)
        m_stack.append({name, nullptr});
    changed();
    return true;
}

// Must run before the top entry is taken off. Only a screen on display is asked for a value: with
// A, B, C stacked and C shown, two pops in one turn leave A an invalid value, since B was not
// shown.
void ViewNavigator::takeReturnValueOfTop()
{
    const Entry &top = m_stack.last();
    m_pendingReturn = top.view && top.view == m_shown ? top.view->createReturnObject() : QVariant();
}

void ViewNavigator::retire(Entry entry)
{
    // The shown screen is let go in the pass, after its leave notice; a covered one now.
    if (entry.view && entry.view != m_shown)
        entry.view->deleteLater();
}

void ViewNavigator::changed()
{
    emit stackChanged();
    if (!m_commitQueued) {
        m_commitQueued = true;
        QMetaObject::invokeMethod(this, &ViewNavigator::commit, Qt::QueuedConnection);
    }
}

void ViewNavigator::validateNow()
{
    if (m_commitQueued)
        commit();
}

void ViewNavigator::commit()
{
    // The queued call still arrives after validateNow() has run the pass; the cleared flag makes
    // it do nothing.
    if (!m_commitQueued)
        return;
    m_commitQueued = false;
    Entry *target = m_stack.isEmpty() ? nullptr : &m_stack.last();
    // The changes cancelled out, as with a push and a pop in one turn: the shown screen stays,
    // without notices.
    if (target && target->view && target->view == m_shown) {
        m_pendingReturn = QVariant();
        return;
    }

    if (View *old = m_shown) {
        m_shown = nullptr;
        old->setActive(false);
        old->hide();
        Entry *kept = nullptr;
        for (Entry &e : m_stack)
            if (e.view == old)
                kept = &e;
        // A screen no longer on the stack goes whatever its policy. A covered Auto screen goes
        // too, but its entry keeps the name to make it anew.
        if (!kept || old->destructionPolicy() == View::DestructionPolicy::Auto) {
            if (kept)
                kept->view = nullptr;
            old->deleteLater();
        }
    }

    // The leave notice may have changed the stack.
    target = m_stack.isEmpty() ? nullptr : &m_stack.last();
    if (target) {
        if (!target->view) {
            View *view = m_factory.create(target->name);
            if (!view) {
                m_stack.removeLast();
                emit stackChanged();
                // commit() returns at once without the flag; this rerun tries the entry below.
                m_commitQueued = true;
                commit();
                return;
            }
            view->setParent(this);
            view->setNavigator(this);
            target->view = view;
        }
        View *view = target->view;
        view->setGeometry(rect());
        view->show();
        view->raise();
        m_shown = view;
        // Cleared before activation, because activated() may push or pop and so set a new pending
        // value.
        const QVariant returned = m_pendingReturn;
        m_pendingReturn = QVariant();
        view->setActive(true, returned);
    } else {
        m_pendingReturn = QVariant();
    }
    emit activeViewChanged(m_shown);
}

void ViewNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_shown)
        m_shown->setGeometry(rect());
}
