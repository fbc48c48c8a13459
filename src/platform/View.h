#pragma once

#include "platform/SkinnableContainer.h"

#include <QPointer>
#include <QVariant>

class ActionBar;
class ViewNavigator;

// A full screen of the screen stack: its own action bar above a content area.
class View : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(bool actionBarVisible READ actionBarVisible WRITE setActionBarVisible)

public:
    enum class DestructionPolicy {
        Auto,  // released when another screen covers it; made anew on return
        Never  // kept alive while covered
    };

    // The screen's paddings and spacings; the screen works them out from its size.
    struct LayoutNumbers {
        qreal hpadding = 5;
        qreal vpadding = 5;
        qreal hspacing = 5;
        qreal vspacing = 5;
    };

    View(const QString &skinName, const FlatSkin::Style &fallback, QWidget *parent = nullptr);
    ~View() override;

    ActionBar *actionBar() const { return m_actionBar; }
    QWidget *contentArea() const { return m_content; }
    bool actionBarVisible() const;
    void setActionBarVisible(bool visible);

    DestructionPolicy destructionPolicy() const { return m_policy; }
    void setDestructionPolicy(DestructionPolicy policy) { m_policy = policy; }

    // Set by the navigator that shows the screen; null for a screen built on its own.
    ViewNavigator *navigator() const;
    void setNavigator(ViewNavigator *navigator);
    QString viewName() const { return m_viewName; }
    void setViewName(const QString &name) { m_viewName = name; }
    bool isActive() const { return m_active; }

    const LayoutNumbers &layoutNumbers() const { return m_numbers; }

    // The value handed to the screen below when this one is popped.
    virtual QVariant createReturnObject() const;

    // Called by the navigator. returnedObject is what the screen popped above returned
    // (invalid when the screen is shown by push, replace or restore).
    void setActive(bool active, const QVariant &returnedObject = QVariant());

signals:
    // The screen was put on display.
    void viewActivate(const QVariant &returnedObject);
    // The screen stopped being the active screen: covered, popped or replaced.
    void viewDeactivate();
    void layoutNumbersChanged();

protected:
    // A disabled screen looks like an enabled one; what it holds dims on its own.
    bool dimsWhenDisabled() const override { return false; }
    virtual void activated(const QVariant &returnedObject);
    virtual void deactivated();
    // Emits layoutNumbersChanged when they differ from the current ones.
    void setLayoutNumbers(const LayoutNumbers &numbers);

private:
    ActionBar *m_actionBar;
    QWidget *m_content;
    QPointer<ViewNavigator> m_navigator;
    QString m_viewName;
    LayoutNumbers m_numbers;
    DestructionPolicy m_policy = DestructionPolicy::Auto;
    bool m_active = false;
};
