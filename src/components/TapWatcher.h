#pragma once

#include <QObject>

class QWidget;

// Reports a tap (press and release inside) on each widget it watches.
class TapWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TapWatcher(QObject *parent = nullptr) : QObject(parent) {}
    void watch(QWidget *widget);

signals:
    void tapped(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *m_pressed = nullptr;
};
