/*
 * Fills a widget by handing its painting to a FlatSkin, with the state fixed to "normal".
 */
#include "platform/FlatPanel.h"

#include <QPainter>

FlatPanel::FlatPanel(const FlatSkin::Style &style, QWidget *parent) : QWidget(parent), m_skin(style) {}

void FlatPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_skin.paint(p, *this, QStringLiteral("normal"));
}
