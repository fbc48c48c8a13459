/*
 * Serves as an off-screen stamp for team rows: setData() puts a team's name in the label, and
 * snapshot() renders the widget into a pixmap that is kept for reuse. setData() must come first,
 * because the cache key and the drawing both depend on the current name.
 */
#include "components/ItemRenderer_TeamList.h"

#include "platform/Density.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ItemRenderer_TeamList::ItemRenderer_TeamList(QWidget *parent)
    : QWidget(parent), container(new QWidget(this)), teamNameLabel(new QLabel(container))
{
    setAttribute(Qt::WA_DontShowOnScreen);
    container->setObjectName(QStringLiteral("container"));
    teamNameLabel->setObjectName(QStringLiteral("teamNameLabel"));
    teamNameLabel->setFont(Theme::font(30));
    Theme::setTextColor(teamNameLabel, Theme::textPrimary);
    // The lower bound of 1 keeps the line visible when the density rounds 2 units down to 0.
    container->setStyleSheet(QStringLiteral("#container { border-bottom: %1px solid %2; }")
                                 .arg(qMax(1, Density::ipx(2)))
                                 .arg(Theme::divider.name()));
    container->setAttribute(Qt::WA_StyledBackground);

    auto *inner = new QHBoxLayout(container);
    inner->setContentsMargins(Density::ipx(36), 0, Density::ipx(36), 0);
    inner->addWidget(teamNameLabel);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);
}

int ItemRenderer_TeamList::rowHeight()
{
    return Density::ipx(100);
}

void ItemRenderer_TeamList::setData(const ApplicationData::TeamEntry *item)
{
    if (!item)
        return;
    m_name = item->name;
    teamNameLabel->setText(item->name);
}

QPixmap ItemRenderer_TeamList::snapshot(const QSize &size, qreal ratio)
{
    // Whatever changes the drawing must be in the key. Team "A" at 576 by 100 and ratio 2 gives
    // "A|576x100@2".
    const QString key = m_name + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x')
                        + QString::number(size.height()) + QLatin1Char('@') + QString::number(ratio);
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached;
    resize(size);
    // A widget that is not shown gets no layout pass from resize() alone, so the children are
    // placed here before rendering.
    layout()->activate();
    // The pixmap is sized in device pixels: 576 by 100 at ratio 2 makes 1152 by 200, while
    // painting stays in logical units.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    m_cache.insert(key, pixmap);
    return pixmap;
}
