/*
 * Keeps a button's border in step with its state in two stages: stateChanged() only marks the
 * border as out of date, and layout() makes the new drawing and fits it to the host. Until the
 * first layout pass, paint() draws nothing.
 */
#include "platform/MobileButtonSkin.h"

#include "platform/Density.h"

#include <QWidget>
#include <QPainter>

void MobileButtonSkin::paint(QPainter &painter, const QWidget &, const QString &) const
{
    if (m_border)
        m_border->paint(painter);
}

QMarginsF MobileButtonSkin::contentInsets(const QWidget &) const
{
    // The border's thickness counts as room on each side, outside the padding.
    const qreal p = Density::px(m_settings.borderSize + m_settings.padding);
    return {p, p, p, p};
}

void MobileButtonSkin::stateChanged(QWidget &, const QString &state)
{
    m_state = state;
    if (!m_border || m_border->drawingClass() != getBorderClassForCurrentState())
        m_borderChanged = true;
}

void MobileButtonSkin::layout(QWidget &host)
{
    if (m_borderChanged) {
        m_borderChanged = false;
        m_border = std::make_unique<SvgDrawing>(getBorderClassForCurrentState());
        ++m_bordersMade;
    }
    // There is a border here even on the first pass, because m_borderChanged starts out true.
    m_border->setGeometry(QRectF(host.rect()));
}

SvgDrawing::Class MobileButtonSkin::getBorderClassForCurrentState() const
{
    // Every state but "down" shares the released drawing.
    return m_state == QLatin1String("down") ? downBorderSkin : upBorderSkin;
}
