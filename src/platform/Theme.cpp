/*
 * Builds fonts scaled to the screen's density and turns space-separated style classes into a font
 * and text colour. applyStyleClass() starts from defaults, lets each class change them, then
 * applies the result through font() and setTextColor().
 */
#include "platform/Theme.h"

#include "platform/Density.h"
#include "platform/EmbeddedFonts.h"

#include <QPalette>
#include <QWidget>

namespace Theme {

QString fontFamily()
{
    return EmbeddedFonts::family();
}

QFont font(qreal authoredPixelSize, QFont::Weight weight)
{
    QFont f(fontFamily());
    f.setStyleHint(QFont::SansSerif);
    // QFont refuses pixel sizes of zero or less, so the smallest result is 1.
    f.setPixelSize(qMax(1, Density::ipx(authoredPixelSize)));
    f.setWeight(weight);
    return f;
}

void applyStyleClass(QWidget *widget, const QString &styleClasses)
{
    const QStringList classes = styleClasses.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qreal size = 30;
    QFont::Weight weight = QFont::Normal;
    QColor colour = textPrimary;
    // Later classes win where they set the same thing: "biggerText smallText" gives 24, while
    // "alertHeader onDark" stays bold and changes only the colour. Unknown names are skipped.
    for (const QString &c : classes) {
        if (c == QLatin1String("biggerText"))
            size = 34;
        else if (c == QLatin1String("biggestText"))
            size = 40;
        else if (c == QLatin1String("smallText"))
            size = 24;
        else if (c == QLatin1String("alertHeader")) {
            weight = QFont::Bold;
            colour = navy;
        } else if (c == QLatin1String("alertMessage"))
            colour = textSecondary;
        else if (c == QLatin1String("onDark"))
            colour = textOnDark;
    }
    widget->setProperty("styleClass", styleClasses);
    widget->setFont(font(size, weight));
    setTextColor(widget, colour);
}

void setTextColor(QWidget *widget, const QColor &colour)
{
    // Starts from the widget's own palette, so its other colour roles are kept.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

}
