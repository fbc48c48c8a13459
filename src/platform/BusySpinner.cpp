/*
 * Draws twelve spokes around the centre and moves the brightest one on every 80 ms, a full turn in
 * just under a second. The timer runs from the show event to the hide event; m_step is kept, so
 * the turn resumes where it stopped.
 */
#include "platform/BusySpinner.h"

#include "platform/Density.h"

#include <QPainter>
#include <QtMath>

BusySpinner::BusySpinner(QWidget *parent) : QWidget(parent)
{
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void BusySpinner::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize BusySpinner::sizeHint() const
{
    const int side = Density::ipx(64);
    return {side, side};
}

void BusySpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen(m_color, qMax<qreal>(1.5, side * 0.09), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        // Adding 12 keeps the remainder from going negative: at step 2, spoke 5 has age 9 and an
        // opacity of 0.25.
        const int age = (m_step - i + 12) % 12;
        QColor c = m_color;
        c.setAlphaF(qMax(0.15, 1.0 - age / 12.0));
        pen.setColor(c);
        p.setPen(pen);
        // Minus 90 degrees puts spoke 0 at the top; y grows downwards, so the spokes run
        // clockwise.
        const qreal a = qDegreesToRadians(i * 30.0 - 90.0);
        // The outer end stops half a pen short, so that its round cap stays inside the circle.
        p.drawLine(QPointF(qCos(a) * inner, qSin(a) * inner),
                   QPointF(qCos(a) * (outer - pen.widthF() / 2), qSin(a) * (outer - pen.widthF() / 2)));
    }
}

void BusySpinner::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
