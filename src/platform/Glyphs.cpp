/*
 * Draws simple line icons through a caller's painter, and renders a text as an image of its own.
 * Each icon takes its measures as fractions of the box it is given, so it scales with the box.
 * Each also wraps its pen, brush, font and hint changes in save() and restore(), so the caller's
 * painter comes back as it was.
 */
#include "platform/Glyphs.h"

#include "platform/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace Glyphs {

void menu(QPainter &p, const QRectF &box, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    QPen pen(color, w * 0.12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (int i = 0; i < 3; ++i) {
        // The bars stand at 0.2, 0.5 and 0.8 of the height: in a box 100 high, at 20, 50 and 80
        // below its top.
        const qreal y = box.top() + box.height() * (0.2 + 0.3 * i);
        // The round caps reach half the pen's width, 0.06 of the box, past each end, so the inset
        // makes the bars end at the box's edges.
        p.drawLine(QPointF(box.left() + w * 0.06, y), QPointF(box.right() - w * 0.06, y));
    }
    p.restore();
}

void home(QPainter &p, const QRectF &box, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    const qreal h = box.height();
    QPen pen(color, w * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath roof;
    roof.moveTo(box.left() + w * 0.04, box.top() + h * 0.5);
    roof.lineTo(box.center().x(), box.top() + h * 0.08);
    roof.lineTo(box.right() - w * 0.04, box.top() + h * 0.5);
    p.drawPath(roof);
    QPainterPath body;
    // One open line: down the left wall, round the doorway, up the right wall. In a square box the
    // wall tops, at 0.42, lie under the roof's stroke and leave no gap.
    body.moveTo(box.left() + w * 0.18, box.top() + h * 0.42);
    body.lineTo(box.left() + w * 0.18, box.bottom() - h * 0.06);
    body.lineTo(box.left() + w * 0.4, box.bottom() - h * 0.06);
    body.lineTo(box.left() + w * 0.4, box.top() + h * 0.66);
    body.lineTo(box.right() - w * 0.4, box.top() + h * 0.66);
    body.lineTo(box.right() - w * 0.4, box.bottom() - h * 0.06);
    body.lineTo(box.right() - w * 0.18, box.bottom() - h * 0.06);
    body.lineTo(box.right() - w * 0.18, box.top() + h * 0.42);
    p.drawPath(body);
    p.restore();
}

void help(QPainter &p, const QRectF &box, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    p.setPen(QPen(color, w * 0.1));
    p.setBrush(Qt::NoBrush);
    // Half the pen's width comes off each side, so the stroke's outer edge touches the box instead
    // of spilling over it.
    p.drawEllipse(box.adjusted(w * 0.05, w * 0.05, -w * 0.05, -w * 0.05));
    QFont f = Theme::font(10, QFont::Bold);
    // The pixel size replaces the 10 asked for above. It must be above zero, hence the floor of 1;
    // a box 40 high gives 24.
    f.setPixelSize(qMax(1, int(box.height() * 0.62)));
    p.setFont(f);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

QPixmap wordmark(const QString &text, int height, const QColor &color, qreal devicePixelRatio)
{
    QFont f = Theme::font(10, QFont::Black);
    f.setPixelSize(qMax(1, int(height * 0.62)));
    f.setLetterSpacing(QFont::PercentageSpacing, 110);
    f.setItalic(true);
    const QFontMetricsF fm(f);
    // The extra 0.4 of the height leaves room beside the centred text for the slant of the
    // italics: 16 pixels at height 40, 8 on each side.
    const int width = int(fm.horizontalAdvance(text) + height * 0.4);
    // The pixmap is sized in device pixels, but with its ratio set the painter works in logical
    // ones: 100 by 40 at ratio 2 holds 200 by 80.
    QPixmap pixmap(QSize(width, height) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, text);
    return pixmap;
}

}
