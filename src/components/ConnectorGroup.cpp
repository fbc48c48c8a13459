/*
 * Paints a rounded navy badge behind a single word and sizes it from the screen. The constructor
 * and the resize and show handlers go through layoutNumbers(), which sets the label's margins;
 * with the fixed size policy those margins plus the word decide the badge's size in a layout.
 */
#include "components/ConnectorGroup.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ConnectorGroup::ConnectorGroup(const QString &word, QWidget *parent)
    : QWidget(parent), versusLabel(new QLabel(word, this))
{
    versusLabel->setObjectName(QStringLiteral("versusLabel"));
    versusLabel->setAlignment(Qt::AlignCenter);
    versusLabel->setFont(Theme::font(26, QFont::Black));
    Theme::setTextColor(versusLabel, Theme::textOnDark);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(versusLabel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layoutNumbers();
}

void ConnectorGroup::layoutNumbers()
{
    const QSize screen = Density::screenSize(this);
    // On a 720 x 1280 screen this gives 19 above, 10 below and 11 on each side.
    const int above = qRound(0.015 * screen.height());
    const int below = qRound(0.0075 * screen.height());
    const int side = qRound(0.015 * screen.width());
    // New margins change the label's size hint and can bring another resize, which calls this
    // again; skipping equal values lets that settle.
    if (versusLabel->contentsMargins() != QMargins(side, above, side, below))
        versusLabel->setContentsMargins(side, above, side, below);
}

void ConnectorGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutNumbers();
}

void ConnectorGroup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutNumbers();
}

void ConnectorGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::navy);
    const qreal radius = Density::px(18);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
