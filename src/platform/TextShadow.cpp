/*
 * Gives a widget a soft dark shadow scaled by density, replacing any graphics effect it had, which
 * Qt deletes.
 */
#include "platform/TextShadow.h"

#include "platform/Density.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace TextShadow {

QGraphicsDropShadowEffect *apply(QWidget *target)
{
    auto *shadow = new QGraphicsDropShadowEffect(target);
    shadow->setBlurRadius(Density::px(8));
    shadow->setOffset(0, Density::px(2));
    shadow->setColor(QColor(0, 0, 0, 110));
    target->setGraphicsEffect(shadow);
    return shadow;
}

}
