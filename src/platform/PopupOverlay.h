#pragma once

#include <QWidget>

class PopupContainer;

// The layer that holds an open modal pop-up over the whole window: it dims what lies
// beneath, takes every press that misses the pop-up and follows the window's size.
class PopupOverlay : public QWidget
{
    Q_OBJECT

public:
    PopupOverlay(QWidget *window, PopupContainer *popup);
    void updateGeometries();
    // How much of the dimming shows (0 to 1): it fades with the pop-up.
    void setDimOpacity(qreal opacity);

signals:
    void pressedOutside();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PopupContainer *m_popup;
    qreal m_dimOpacity = 1;
};
