#include "platform/SkinnableContainer.h"

#include "platform/SkinRegistry.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

SkinnableContainer::SkinnableContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *parent)
    : QWidget(parent), m_skinName(skinName), m_skin(SkinRegistry::create(skinName))
{
    if (!m_skin)
        m_skin = std::make_unique<FlatSkin>(fallback);
    m_skinState = QStringLiteral("normal");
    startSkin();
}

SkinnableContainer::~SkinnableContainer() = default;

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
    applySkinInsets();
    QWidget::resizeEvent(event);
    if (m_skin)
        m_skin->layout(*this);
    layoutParts();
}

void SkinnableContainer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        invalidateSkinState();
    QWidget::changeEvent(event);
}

bool SkinnableContainer::applySkinInsets()
{
    if (!m_skin)
        return false;
    const QMargins insets = m_skin->contentInsets(*this).toMargins();
    if (insets == contentsMargins())
        return false;
    setContentsMargins(insets);
    if (QLayout *own = layout())
        own->setGeometry(contentsRect());
    return true;
}
