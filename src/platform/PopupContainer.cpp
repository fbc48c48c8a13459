#include "platform/PopupContainer.h"

#include "platform/KeyDispatcher.h"
#include "platform/PopupOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

PopupContainer::PopupContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *owner)
    : SkinnableContainer(skinName, fallback, owner), m_owner(owner)
{
    hide();
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

PopupContainer::~PopupContainer()
{
    if (m_keyListener)
        if (KeyDispatcher *keys = KeyDispatcher::instance())
            keys->removeListener(m_keyListener);
    // Later, not now: the overlay may be this pop-up's parent, or be deleting it right now.
    if (m_overlay)
        m_overlay->deleteLater();
}

void PopupContainer::open(QWidget *over)
{
    if (m_open || !over)
        return;
    QWidget *window = over->window();
    m_focusBefore = QApplication::focusWidget();
    auto *overlay = new PopupOverlay(window, this);
    m_overlay = overlay;
    connect(overlay, &PopupOverlay::pressedOutside, this, &PopupContainer::mouseDownOutside);
    setParent(overlay);
    m_open = true;
    invalidateSkinState();
    createContent();
    overlay->updateGeometries();
    overlay->show();
    overlay->raise();
    show();
    setFocus(Qt::PopupFocusReason);

    if (KeyDispatcher *keys = KeyDispatcher::instance()) {
        m_keyListener = keys->addListener(this, QEvent::KeyRelease, backKeyPriority, [this](QKeyEvent *event) {
            if (!m_open || !KeyDispatcher::isBackKey(event))
                return false;
            emit backKeyPressed();
            if (m_closesOnBackKey)
                close(false);
            return true;
        });
    }
    emit opened();
}

void PopupContainer::close(bool commit, const QVariant &data)
{
    if (!m_open)
        return;
    m_open = false;
    if (m_keyListener) {
        if (KeyDispatcher *keys = KeyDispatcher::instance())
            keys->removeListener(m_keyListener);
        m_keyListener = 0;
    }
    hide();
    setParent(m_owner);
    hide();
    if (m_overlay) {
        m_overlay->hide();
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    invalidateSkinState();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    m_focusBefore = nullptr;
    emit closed(commit, data);
}

QRect PopupContainer::popupGeometry(const QSize &windowSize) const
{
    const QSize hint = sizeHint().boundedTo(windowSize);
    return {(windowSize.width() - hint.width()) / 2, (windowSize.height() - hint.height()) / 2, hint.width(),
            hint.height()};
}

void PopupContainer::createContent() {}

void PopupContainer::mousePressEvent(QMouseEvent *event)
{
    // A press on the pop-up is not a press outside it.
    event->accept();
}

QString PopupContainer::getCurrentSkinState() const
{
    if (!m_open)
        return isEnabled() ? QStringLiteral("closed") : QStringLiteral("disabledAndClosed");
    return SkinnableContainer::getCurrentSkinState();
}
