#pragma once

#include "platform/SkinnableContainer.h"

class BusySpinner;
class QHBoxLayout;
class QLabel;

// The busy panel: a container placed in the screen (not a pop-up) with a white spinner and
// the "please wait" text in one row.
class SkinnablePopupContainer_BusyIndicator : public SkinnableContainer
{
    Q_OBJECT

public:
    SkinnablePopupContainer_BusyIndicator(const QString &text, QWidget *parent = nullptr);

    BusySpinner *spinner() const { return m_spinner; }
    QLabel *label() const { return m_label; }
    // Recomputes the row's gap and margins from the screen (3.5 % of its height and width).
    void updateLayoutNumbers();
    // Centres the panel in the given area at its preferred size.
    void centreIn(const QRect &area);

private:
    QHBoxLayout *m_row;
    BusySpinner *m_spinner;
    QLabel *m_label;
};
