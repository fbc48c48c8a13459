/*
 * Hosts a skin behind child widgets and dims the whole when it is disabled. State changes and
 * resizes turn the skin's insets into contents margins, then lay out the skin, then the host's own
 * parts. Opacity travels separately, through the widget's single graphics effect: a ShadowEffect
 * if one is installed, otherwise an opacity effect made when needed and dropped at full opacity.
 */
#include "platform/SkinnableContainer.h"

#include "platform/ShadowEffect.h"
#include "platform/SkinRegistry.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QPainter>

SkinnableContainer::SkinnableContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *parent)
    : QWidget(parent), m_skinName(skinName), m_skin(SkinRegistry::create(skinName))
{
    if (!m_skin)
        m_skin = std::make_unique<FlatSkin>(fallback);
    // Calling getCurrentSkinState() here would run this class's version, not a subclass's
    // override. A subclass with other states has to call invalidateSkinState() once it is built.
    m_skinState = QStringLiteral("normal");
    startSkin();
}

SkinnableContainer::~SkinnableContainer() = default;

// Null is accepted: the container then paints nothing and keeps the margins of the skin before.
void SkinnableContainer::setSkin(std::unique_ptr<Skin> skin)
{
    m_skin = std::move(skin);
    startSkin();
    if (applySkinInsets())
        layoutParts();
    update();
}

void SkinnableContainer::startSkin()
{
    if (!m_skin)
        return;
    m_skin->attach(*this);
    m_skin->stateChanged(*this, m_skinState);
    m_skin->layout(*this);
}

void SkinnableContainer::invalidateSkinState()
{
    const QString state = getCurrentSkinState();
    if (state == m_skinState)
        return;
    m_skinState = state;
    if (m_skin) {
        m_skin->stateChanged(*this, state);
        // Insets come before the skin's layout, so the skin sees the new margins. The host's parts
        // are placed again only if those margins moved.
        const bool moved = applySkinInsets();
        m_skin->layout(*this);
        if (moved)
            layoutParts();
    }
    update();
    emit skinStateChanged(state);
}

QString SkinnableContainer::getCurrentSkinState() const
{
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void SkinnableContainer::paintEvent(QPaintEvent *)
{
    if (!m_skin)
        return;
    QPainter painter(this);
    m_skin->paint(painter, *this, m_skinState);
}

void SkinnableContainer::resizeEvent(QResizeEvent *event)
{
    // Insets may depend on the size, so they are asked for again first. Unlike a state change, a
    // resize runs layoutParts() even with equal margins, as the room inside them has changed.
    applySkinInsets();
    QWidget::resizeEvent(event);
    if (m_skin)
        m_skin->layout(*this);
    layoutParts();
}

void SkinnableContainer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        invalidateSkinState();
        // A container disabled on its own hears nothing when the one around it comes back.
        updateLayerOpacity();
        // With an outer and an inner container both disabled, the inner rests at 1. When the outer
        // comes back, the inner has to go to 0.5 although its own enabled state never changed.
        const QList<SkinnableContainer *> inner = findChildren<SkinnableContainer *>();
        for (SkinnableContainer *container : inner)
            container->updateLayerOpacity();
    }
    QWidget::changeEvent(event);
}

void SkinnableContainer::setDropShadow(qreal blurRadius, const QPointF &offset, const QColor &colour)
{
    // Read before setGraphicsEffect() deletes the old effect, so a container dimmed to 0.5 stays
    // so under its new shadow.
    const qreal opacity = layerOpacity();
    auto *shadow = new ShadowEffect(this);
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(offset);
    shadow->setColor(colour);
    shadow->setOpacity(opacity);
    setGraphicsEffect(shadow);
}

qreal SkinnableContainer::layerOpacity() const
{
    if (const auto *shadow = qobject_cast<const ShadowEffect *>(graphicsEffect()))
        return shadow->opacity();
    if (const auto *layer = qobject_cast<const QGraphicsOpacityEffect *>(graphicsEffect()))
        return layer->opacity();
    return 1;
}

// Recurses up the parents. With A around B around C, all disabled, A finds no dimmed container
// above and answers true, so B and C answer false. If A does not dim when disabled, it answers
// false and B takes the dimming instead.
bool SkinnableContainer::drawnAtHalf() const
{
    if (isEnabled() || !dimsWhenDisabled())
        return false;
    // Half of half would be a quarter: the outermost disabled container dims the rest.
    for (const QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (const auto *container = qobject_cast<const SkinnableContainer *>(up))
            if (container->drawnAtHalf())
                return false;
    return true;
}

qreal SkinnableContainer::restingOpacity() const
{
    return drawnAtHalf() ? 0.5 : 1.0;
}

void SkinnableContainer::setLayerOpacity(qreal opacity)
{
    // The shadow effect stays installed even at full opacity, since it also draws the shadow.
    if (auto *shadow = qobject_cast<ShadowEffect *>(graphicsEffect())) {
        shadow->setOpacity(opacity);
        return;
    }
    auto *layer = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (opacity >= 1) {
        // Drawing through a layer costs an offscreen pass on every paint: none at full opacity.
        if (layer)
            setGraphicsEffect(nullptr);
        return;
    }
    if (!layer) {
        if (graphicsEffect())
            return; // an effect of the host's own, which holds no opacity
        layer = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(layer);
    }
    layer->setOpacity(opacity);
}

void SkinnableContainer::updateLayerOpacity()
{
    setLayerOpacity(restingOpacity());
}

bool SkinnableContainer::applySkinInsets()
{
    if (!m_skin)
        return false;
    // Rounded before the comparison because widget margins are whole pixels; fractional insets
    // would otherwise look changed on every pass.
    const QMargins insets = m_skin->contentInsets(*this).toMargins();
    if (insets == contentsMargins())
        return false;
    setContentsMargins(insets);
    if (QLayout *own = layout())
        own->setGeometry(contentsRect());
    return true;
}
