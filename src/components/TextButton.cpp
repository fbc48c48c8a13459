/*
 * Sizes and paints a push button by itself, with the look chosen at construction deciding font
 * size, width policy, size hint and colours. paintEvent does not call the base class, so the
 * pressed and disabled states show just through what is drawn here.
 */
#include "components/TextButton.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QPainter>

TextButton::TextButton(Look look, const QString &text, QWidget *parent) : QPushButton(text, parent), m_look(look)
{
    setFont(Theme::font(look == Look::Link ? 28 : 30, QFont::Bold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(look == Look::Link ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TextButton::sizeHint() const
{
    const QFontMetrics fm(font());
    if (m_look == Look::Link)
        return {fm.horizontalAdvance(text()) + Density::ipx(16), fm.height() + Density::ipx(24)};
    return {fm.horizontalAdvance(text()) + Density::ipx(80), Density::ipx(82)};
}

QSize TextButton::minimumSizeHint() const
{
    // Keeps a layout from squeezing the button below the width of its text.
    return sizeHint();
}

void TextButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    QColor ink = m_look == Look::Link ? (down ? Theme::accentPressed : Theme::accent) : Theme::navy;
    if (!isEnabled())
        ink.setAlphaF(0.5);
    if (m_look == Look::Outline) {
        const qreal bw = Density::px(3);
        // A pen is centred on its path, so the outline is moved in by half its width: a pen of 3
        // needs 1.5 on each side, or the widget's edge would clip it.
        const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        p.setPen(QPen(ink, bw));
        p.setBrush(down ? QColor(11, 34, 74, 20) : QColor(Qt::transparent));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
