/*
 * Steps a font down one pixel at a time until the label's text fits its width, stopping at 6
 * pixels even if the text is still too wide.
 */
#include "components/FitText.h"

#include <QFontMetrics>
#include <QLabel>

namespace FitText {

void shrinkToFit(QLabel *label, const QFont &font)
{
    QFont f = font;
    const int room = label->contentsRect().width();
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(label->text()) > room)
        f.setPixelSize(f.pixelSize() - 1);
    label->setFont(f);
}

}
