/*
 * Shows a still picture over a window and fades it. play() places and raises the widget, then an
 * animation drives its opacity property, each change causing a repaint.
 */
#include "platform/FadeOutPicture.h"

#include <QPainter>
#include <QPropertyAnimation>

FadeOutPicture::FadeOutPicture(QWidget *window, const QPixmap &picture) : QWidget(window), m_picture(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

FadeOutPicture *FadeOutPicture::play(QWidget *window, const QRect &geometry, const QPixmap &picture, int durationMs)
{
    auto *shown = new FadeOutPicture(window, picture);
    shown->setGeometry(geometry);
    shown->show();
    shown->raise();
    // The name must match the Q_PROPERTY. As a child of the picture, the animation goes with it if
    // the window is destroyed early.
    auto *fade = new QPropertyAnimation(shown, "opacity", shown);
    fade->setDuration(durationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // Slow at first: halfway through, the opacity is still 0.75.
    fade->setEasingCurve(QEasingCurve::InQuad);
    // The pointer that play() returns is valid only until this deletion.
    connect(fade, &QAbstractAnimation::finished, shown, &QObject::deleteLater);
    fade->start();
    return shown;
}

void FadeOutPicture::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void FadeOutPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.drawPixmap(0, 0, m_picture);
}
