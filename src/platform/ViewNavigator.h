#pragma once

#include "platform/ViewFactory.h"

#include <QPointer>
#include <QVariant>
#include <QVector>
#include <QWidget>

class View;

// The stack of full screens. Changes to the stack take effect at once (length(), viewNames());
// the screens themselves are made, shown and released in one pass when control returns to
// the event loop (or at validateNow()), so a push right after a pop makes only the last screen.
// There are no transitions.
class ViewNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit ViewNavigator(QWidget *parent = nullptr);
    ~ViewNavigator() override;

    ViewFactory &factory() { return m_factory; }
    const ViewFactory &factory() const { return m_factory; }

    // Each returns false (and changes nothing) for a class name the factory does not know.
    bool pushView(const QString &className);
    bool replaceView(const QString &className);
    void popView();
    // Pops `from` only while it is the top of the stack, so a screen that asks twice before
    // it has gone (two quick taps on its back button) pops itself and nothing below it.
    bool popView(const View *from);
    // Pushes only while `from` is the top of the stack, so two quick taps push one screen.
    bool pushView(const QString &className, const View *from);
    void popToFirstView();
    void popAll();
    // Puts the named screens on an emptied stack, bottom first; false when a name is unknown
    // or the list is empty, and then the stack is left as it was.
    bool restoreStack(const QStringList &classNames);

    int length() const { return int(m_stack.size()); }
    QStringList viewNames() const;
    // The screen on display (after the pending pass).
    View *activeView() const;
    // Whether the screen is the top of the stack (pending changes included).
    bool isTop(const View *view) const;
    // Runs the pending pass now.
    void validateNow();

    bool transitionsEnabled() const { return m_transitionsEnabled; }
    void setTransitionsEnabled(bool enabled) { m_transitionsEnabled = enabled; }

signals:
    void stackChanged();
    void activeViewChanged(View *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry {
        QString name;
        QPointer<View> view;
    };
    void takeReturnValueOfTop();
    void retire(Entry entry);
    void changed();
    void commit();

    ViewFactory m_factory;
    QVector<Entry> m_stack;
    QPointer<View> m_shown;
    QVariant m_pendingReturn;
    bool m_commitQueued = false;
    bool m_transitionsEnabled = false;
};
