#include "skins/ActionBarSkin_Custom.h"

#include "platform/ActionBar.h"

#include <QBoxLayout>
#include <QPainter>

SvgDrawing::Class ActionBarSkin_Custom::topbarClass()
{
    return {QStringLiteral("topbar"), QStringLiteral(":/assets/fxg/topbar.svg"), {}};
}

void ActionBarSkin_Custom::attach(QWidget &)
{
    m_topbar = std::make_unique<SvgDrawing>(topbarClass());
    m_titleCentred = false;
}

void ActionBarSkin_Custom::layout(QWidget &host)
{
    // The bar makes its areas after the skin is attached; the first pass that finds them centres the title.
    if (!m_titleCentred)
        if (auto *bar = qobject_cast<ActionBar *>(&host); bar && bar->titleArea() && bar->titleArea()->layout()) {
            bar->titleArea()->layout()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            m_titleCentred = true;
        }
    if (m_topbar)
        m_topbar->setGeometry(QRectF(host.rect()));
}

void ActionBarSkin_Custom::paint(QPainter &painter, const QWidget &, const QString &) const
{
    // The bar's own children (buttons, logo) are painted over this.
    if (m_topbar)
        m_topbar->paint(painter);
}
