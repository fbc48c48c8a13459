/*
 * Replaces the check box's drawing with its own box, tick and label, while QCheckBox still keeps
 * the checked state and handles the input. sizeHint and paintEvent share the box size and the gap,
 * so a change to either reaches both the measured width and the place of the text.
 */
#include "components/TickBox.h"

#include "components/FormStyle.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
int boxSize()
{
    return Density::ipx(40);
}
int gap()
{
    return Density::ipx(16);
}
}

TickBox::TickBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setFont(Theme::font(28));
    setCursor(Qt::PointingHandCursor);
}

QSize TickBox::sizeHint() const
{
    const QFontMetrics fm(font());
    return {boxSize() + gap() + fm.horizontalAdvance(text()) + 2, qMax(boxSize(), fm.height()) + Density::ipx(12)};
}

bool TickBox::hitButton(const QPoint &pos) const
{
    // The base class accepts presses just around its own indicator and label; this takes in the
    // empty rest of the row as well.
    return rect().contains(pos);
}

void TickBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = boxSize();
    const QRectF box(Density::px(2), (height() - s) / 2, s, s);
    const qreal radius = Density::px(10);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(FormStyle::green);
        p.drawRoundedRect(box, radius, radius);
        QPainterPath tick;
        // The tick's points are fractions of the box, so it scales along: with a side of 40 it
        // runs from (10, 20.8) through (17.2, 28) to (30.4, 13.2), measured from the box's corner.
        tick.moveTo(box.left() + s * 0.25, box.top() + s * 0.52);
        tick.lineTo(box.left() + s * 0.43, box.top() + s * 0.70);
        tick.lineTo(box.left() + s * 0.76, box.top() + s * 0.33);
        p.setPen(QPen(Qt::white, Density::px(5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        const qreal bw = Density::px(3);
        // Keyboard focus shows as a green border on an unticked box.
        p.setPen(QPen(hasFocus() ? FormStyle::green : FormStyle::tickBorder, bw));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2), radius, radius);
    }
    p.setPen(Theme::textSecondary);
    p.setFont(font());
    p.drawText(QRectF(box.right() + gap(), 0, width() - box.right() - gap(), height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());
}
