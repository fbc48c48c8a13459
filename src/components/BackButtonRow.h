#pragma once

#include <QWidget>

class View;
class QAbstractButton;
class QHBoxLayout;

// The bottom row of a screen with one button that pops the screen; its margins follow the
// screen's layout numbers.
class BackButtonRow : public QWidget
{
    Q_OBJECT

public:
    BackButtonRow(View &view, const QString &label, QWidget *parent);
    QAbstractButton *button() const { return m_button; }

private:
    QAbstractButton *m_button;
};
