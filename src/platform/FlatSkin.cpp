/*
 * Paints a widget's background from a Style, with colours chosen by the name of the state, and
 * gives the outline and content insets that go with it. Border width and radius are authored
 * pixels scaled on each call, while insets are fractions of the window. paint() and outline()
 * share one radius formula and have to change together, or the outline leaves the painted edge.
 */
#include "platform/FlatSkin.h"

#include "platform/Density.h"
#include "platform/SkinnableContainer.h"
#include "platform/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

FlatSkin::FlatSkin(Style style) : m_style(std::move(style)) {}

void FlatSkin::paint(QPainter &painter, const QWidget &host, const QString &state) const
{
    if (isClosedState(state))
        return;
    // Keeps the opacity, pen and brush set below from reaching what the host draws next with this
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A container draws itself as a whole at half opacity, children included (SkinnableContainer);
    // other hosts are dimmed here.
    if (state.contains(QLatin1String("disabled"), Qt::CaseInsensitive) && !qobject_cast<const SkinnableContainer *>(&host))
        painter.setOpacity(0.5);
    // "selected" has to match exactly, while any name that starts with "down" counts as pressed.
    const bool pressed = state == QLatin1String("selected") || state.startsWith(QLatin1String("down"));
    const QColor fill = pressed && m_style.selectedFill.isValid() ? m_style.selectedFill : m_style.fill;
    const QColor fillBottom =
        pressed && m_style.selectedFillBottom.isValid() ? m_style.selectedFillBottom : m_style.fillBottom;
    // A pressed style without its own bottom colour is painted flat, rather than running from the
    // pressed fill into the normal bottom colour.
    const bool gradient = fillBottom.isValid() && (!pressed || m_style.selectedFillBottom.isValid());
    const qreal bw = Density::px(m_style.borderWidth);
    // A pen is centred on the edge it follows, so the rectangle shrinks by half of it to keep the
    // border inside the widget: a pen of 1 moves each edge in by 0.5.
    const QRectF r = QRectF(host.rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    const qreal radius = qMin(Density::px(m_style.radius), r.height() / 2);
    painter.setPen(bw > 0 ? QPen(m_style.border, bw) : Qt::NoPen);
    if (gradient) {
        QLinearGradient ramp(r.topLeft(), r.bottomLeft());
        ramp.setColorAt(0, fill);
        ramp.setColorAt(1, fillBottom);
        painter.setBrush(ramp);
    } else {
        painter.setBrush(fill);
    }
    if (radius > 0)
        painter.drawRoundedRect(r, radius, radius);
    else
        painter.drawRect(r);
    if (m_style.bottomLine.isValid()) {
        painter.setPen(QPen(m_style.bottomLine, 1));
        // Half a pixel up, the line covers exactly the last row; it is one logical pixel thick at
        // any scale.
        painter.drawLine(QPointF(0, host.height() - 0.5), QPointF(host.width(), host.height() - 0.5));
    }
    painter.restore();
}

QPainterPath FlatSkin::outline(const QWidget &host) const
{
    // The rounded rectangle of paint(), grown by half the pen on every side.
    const qreal bw = Density::px(m_style.borderWidth);
    const QRectF r = QRectF(host.rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    // At a scale of 0.5, radius 28 and border 2 become 14 and 1, so the outer corner gets 14.5.
    const qreal radius = qMin(Density::px(m_style.radius), r.height() / 2);
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(QRectF(host.rect()), radius + bw / 2, radius + bw / 2);
    else
        path.addRect(QRectF(host.rect()));
    return path;
}

bool FlatSkin::isClosedState(const QString &state)
{
    return state == QLatin1String("closed") || state == QLatin1String("disabledAndClosed");
}

QMarginsF FlatSkin::contentInsets(const QWidget &host) const
{
    if (m_style.insetFraction <= 0)
        return {};
    const QSize screen = Density::screenSize(&host);
    // Taken from the window, not the host: a fraction of 0.02 in a window of 360 by 640 gives 7.2
    // at the sides and 12.8 above and below.
    const qreal h = m_style.insetFraction * screen.width();
    const qreal v = m_style.insetFraction * screen.height();
    return {h, v, h, v};
}

FlatSkin::Style FlatSkin::card()
{
    Style s;
    s.fill = Theme::surface;
    s.radius = 28;
    return s;
}

FlatSkin::Style FlatSkin::outlinedCard()
{
    Style s = card();
    s.border = Theme::divider;
    s.borderWidth = 2;
    return s;
}
