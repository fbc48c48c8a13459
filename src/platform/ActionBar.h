#pragma once

#include "platform/SkinnableContainer.h"

class QHBoxLayout;

// The bar above a screen: a navigation area on the left, a title area centred on the bar,
// an action area on the right.
class ActionBar : public SkinnableContainer
{
    Q_OBJECT

public:
    explicit ActionBar(QWidget *parent = nullptr);

    QWidget *navigationArea() const { return m_navigation; }
    QWidget *titleArea() const { return m_title; }
    QWidget *actionArea() const { return m_action; }
    void addNavigationItem(QWidget *item);
    void addTitleItem(QWidget *item);
    void addActionItem(QWidget *item);

    // Authored height of the bar (320 dpi).
    static constexpr qreal authoredHeight = 104;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void layoutParts() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_navigation;
    QWidget *m_title;
    QWidget *m_action;
};
