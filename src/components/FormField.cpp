/*
 * Draws a rounded field and lets QLineEdit paint only text, cursor and selection on top of it. For
 * that the line edit's own background has to stay clear in two ways: through the palette, and
 * through a style sheet rule when a parent's sheet is in force.
 */
#include "components/FormField.h"

#include "components/FormStyle.h"
#include "platform/Density.h"
#include "platform/Theme.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

FormField::FormField(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setFont(Theme::font(30));
    applyPalette();
    const int side = Density::ipx(24);
    setTextMargins(side, 0, side, 0);
}

void FormField::applyPalette()
{
    // Starts from the current palette so that the colours not set here are kept. An opaque Base
    // would let the line edit cover the field drawn in paintEvent().
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, Theme::textPrimary);
    pal.setColor(QPalette::Highlight, FormStyle::green);
    pal.setColor(QPalette::PlaceholderText, Theme::textSecondary);
    setPalette(pal);
}

bool FormField::event(QEvent *event)
{
    // The emptiness test below leaves a sheet set on this field itself alone and keeps the rule
    // from being set twice.
    const bool handled = QLineEdit::event(event);
    // Under a parent's style sheet the line edit would paint its own panel over the field's:
    // a rule of its own keeps that panel empty.
    if (event->type() == QEvent::Polish && styleSheet().isEmpty()
        && style()->inherits("QStyleSheetStyle"))
        setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; min-height: 0; }"));
    return handled;
}

QSize FormField::sizeHint() const
{
    return {QLineEdit::sizeHint().width(), Density::ipx(84)};
}

QSize FormField::minimumSizeHint() const
{
    // The same height as in sizeHint(), so a tight layout does not squeeze the field below it.
    return {QLineEdit::minimumSizeHint().width(), Density::ipx(84)};
}

void FormField::paintEvent(QPaintEvent *event)
{
    {
        // This painter has to end before the base class opens its own on the same widget, hence
        // the inner block.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal bw = Density::px(3);
        // A pen is centred on its path: a 3 pixel border needs an inset of 1.5 to stay whole
        // inside the widget.
        const QRectF r = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        const bool focused = hasFocus();
        p.setPen(QPen(focused ? FormStyle::green : Theme::divider, bw));
        p.setBrush(focused ? QColor(Qt::white) : FormStyle::fieldFill);
        const qreal radius = Density::px(18);
        p.drawRoundedRect(r, radius, radius);
    }
    QLineEdit::paintEvent(event);
}
