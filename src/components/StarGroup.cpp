#include "components/StarGroup.h"

#include "platform/Theme.h"
#include "platform/VectorImage.h"

#include <QLabel>
#include <QtMath>

StarGroup::StarGroup(QWidget *parent)
    : QWidget(parent), m_star(new VectorImage(QStringLiteral(":/assets/fxg/star2.svg"), this)),
      m_weekLabel(new QLabel(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_weekLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_weekLabel->setFont(Theme::font(22, QFont::Bold));
    Theme::setTextColor(m_weekLabel, Theme::navy);
    setCount(0);
}

void StarGroup::setCount(int weeks)
{
    m_weekLabel->setText(QString::number(weeks));
    // A user who never won gets a faint star, so the winners stand out in a long list.
    m_star->setOpacity(weeks > 0 ? 1.0 : 0.35);
}

int StarGroup::widthForHeight(int height) const
{
    const QRectF box = m_star->viewBox();
    return box.isEmpty() ? height : qCeil(height * box.width() / box.height());
}

void StarGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void StarGroup::layoutParts()
{
    m_star->setGeometry(rect());
    const QRectF drawn = m_star->drawnRect();
    // The number sits a quarter of the star's height below the top, on the star's body.
    const qreal starH = drawn.height();
    QFont f = m_weekLabel->font();
    f.setPixelSize(qMax(1, qRound(starH * 0.4)));
    m_weekLabel->setFont(f);
    m_weekLabel->setGeometry(QRectF(drawn.left(), drawn.top() + starH / 4, drawn.width(), starH * 0.6).toRect());
}
