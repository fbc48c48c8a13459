#pragma once

#include <QWidget>

// A layer that dims what lies beneath it and takes every press that lands on it, so that
// nothing beneath is reached; the press is only announced.
class DimLayer : public QWidget
{
    Q_OBJECT

public:
    explicit DimLayer(QWidget *parent = nullptr);
    // The dimming colour shared with the pop-ups' overlay.
    static QColor colour();

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
