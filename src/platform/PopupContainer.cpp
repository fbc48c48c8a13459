/*
 * Runs a modal pop-up: open() moves it into an overlay on the window, and close() returns it to
 * its owner and drops the overlay. While it is open, an event filter on the application holds back
 * keys meant for other widgets, a focus watch pulls the focus back in, and a key listener waits
 * for the back key; close() and the destructor both end all three. The skin state follows m_open,
 * so both methods read the old state before changing it and then look up the skin's fade between
 * the two.
 */
#include "platform/PopupContainer.h"

#include "platform/FadeOutPicture.h"
#include "platform/KeyDispatcher.h"
#include "platform/PopupOverlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

PopupContainer::PopupContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *owner)
    : SkinnableContainer(skinName, fallback, owner), m_owner(owner)
{
    // Hidden explicitly, so that showing the owner does not show the pop-up with it.
    hide();
    // While the pop-up is open the overlay is its parent, so the owner's end would not take it
    // along without this.
    if (owner)
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

PopupContainer::~PopupContainer()
{
    // The focus moves while the widget goes: nothing of this pop-up may hear of it by then.
    disconnect(m_focusWatch);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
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
    // The window keeps its focus widget while it is not the active one.
    m_focusBefore = QApplication::focusWidget();
    if (!m_focusBefore || m_focusBefore->window() != window)
        m_focusBefore = window->focusWidget();
    // The closed state it fades from (a pop-up never opened still reads "normal").
    const QString before = getCurrentSkinState();
    auto *overlay = new PopupOverlay(window, this);
    m_overlay = overlay;
    connect(overlay, &PopupOverlay::pressedOutside, this, &PopupContainer::mouseDownOutside);
    setParent(overlay);
    // Set before the skin state is invalidated, because getCurrentSkinState() reports a closed
    // state until then.
    m_open = true;
    invalidateSkinState();
    // popupGeometry() works from the size hint, so the contents must exist before the pop-up is
    // placed.
    createContent();
    // The starting opacity is set before show(), so the pop-up does not flash up at full strength
    // first.
    startFadeIn(before);
    overlay->updateGeometries();
    overlay->show();
    overlay->raise();
    show();
    setFocus(Qt::PopupFocusReason);
    m_lastFocusInside = this;

    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_focusWatch = connect(app, &QApplication::focusChanged, this,
                               [this](QWidget *, QWidget *now) { keepFocusInside(now); });
    if (KeyDispatcher *keys = KeyDispatcher::instance()) {
        m_keyListener = keys->addListener(this, QEvent::KeyRelease, backKeyPriority, [this](QKeyEvent *event) {
            if (!m_open || !KeyDispatcher::isBackKey(event))
                return false;
            // A slot may close the pop-up here; the close() below then does nothing. The key is
            // used up even when it does not close the pop-up.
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
    // Both this and the shown state are read first: stopping the fade and clearing m_open would
    // change the answers.
    const bool cameIn = !isFadingIn();
    stopFadeIn();
    const QString shownState = skinState();
    // From here on a nested close() returns at once, and getCurrentSkinState() gives the closed
    // state that the fade lookup below needs.
    m_open = false;
    if (m_keyListener) {
        if (KeyDispatcher *keys = KeyDispatcher::instance())
            keys->removeListener(m_keyListener);
        m_keyListener = 0;
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    disconnect(m_focusWatch);

    // A pop-up that was fully shown leaves its picture fading out; the window beneath is usable
    // at once. One closed while it was still coming in is simply gone.
    if (cameIn && m_overlay && m_overlay->isVisible() && m_overlay->parentWidget()) {
        const int ms = fadeDuration(shownState, getCurrentSkinState());
        // The picture must be grabbed while the overlay and the pop-up are still showing. It goes
        // to the window, as the overlay is about to be deleted.
        if (ms > 0)
            FadeOutPicture::play(m_overlay->parentWidget(), m_overlay->geometry(), m_overlay->grab(), ms);
    }
    hide();
    // The pop-up has to leave the overlay first, since a deleted parent takes its children with
    // it.
    setParent(m_owner);
    hide();
    if (m_overlay) {
        m_overlay->hide();
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    invalidateSkinState();
    updateLayerOpacity();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::PopupFocusReason);
    m_focusBefore = nullptr;
    m_lastFocusInside = nullptr;
    // Comes last, when nothing of this opening is left, so a slot can open the pop-up again.
    emit closed(commit, data);
}

bool PopupContainer::isFadingIn() const
{
    return m_fadeIn && m_fadeIn->state() == QAbstractAnimation::Running;
}

// The first fade that matches both states wins. The two alphas are written only on a match, so the
// caller presets them with its defaults.
int PopupContainer::fadeDuration(const QString &from, const QString &to, qreal *fromAlpha, qreal *toAlpha) const
{
    if (!skin() || qEnvironmentVariable(fadesVariable) == QLatin1String("0"))
        return 0;
    const QList<Skin::Fade> fades = skin()->fades();
    for (const Skin::Fade &fade : fades) {
        if (fade.fromState != from || fade.toState != to)
            continue;
        if (fromAlpha)
            *fromAlpha = fade.fromAlpha;
        if (toAlpha)
            *toAlpha = fade.toAlpha;
        return fade.durationMs;
    }
    return 0;
}

void PopupContainer::startFadeIn(const QString &from)
{
    qreal fromAlpha = 0;
    qreal toAlpha = 1;
    const int ms = fadeDuration(from, skinState(), &fromAlpha, &toAlpha);
    m_fadeTarget = toAlpha;
    // With no fade, or one that does not grow more opaque, the pop-up appears at its resting
    // opacity at once.
    if (ms <= 0 || toAlpha <= fromAlpha) {
        m_fadeTarget = 1;
        updateLayerOpacity();
        return;
    }
    auto *fade = new QPropertyAnimation(this, "fadeOpacity", this);
    fade->setDuration(ms);
    fade->setStartValue(fromAlpha);
    fade->setEndValue(toAlpha);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    // At the end the pop-up rests at its state's opacity, drawn directly when that is 1.
    connect(fade, &QAbstractAnimation::finished, this, &PopupContainer::updateLayerOpacity);
    m_fadeIn = fade;
    setFadeOpacity(fromAlpha);
    // The animation deletes itself when it stops, and the guarded pointer m_fadeIn then turns
    // null.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void PopupContainer::stopFadeIn()
{
    if (!m_fadeIn)
        return;
    QPropertyAnimation *fade = m_fadeIn;
    // Cleared before the stop, so that isFadingIn() already says no to whatever the stop sets off.
    m_fadeIn = nullptr;
    fade->stop();
}

void PopupContainer::setFadeOpacity(qreal opacity)
{
    m_fadeOpacity = opacity;
    setLayerOpacity(opacity);
    // The dimming runs relative to the fade's end value, so it is complete when the pop-up
    // arrives: with a target of 0.8, an opacity of 0.4 dims by 0.5.
    if (auto *overlay = qobject_cast<PopupOverlay *>(m_overlay.data()))
        overlay->setDimOpacity(m_fadeTarget > 0 ? opacity / m_fadeTarget : 1);
}

void PopupContainer::updateLayerOpacity()
{
    // During the fade the animation alone sets the opacity; an update from the state would make it
    // jump.
    if (isFadingIn())
        return;
    m_fadeOpacity = restingOpacity();
    SkinnableContainer::updateLayerOpacity();
    if (auto *overlay = qobject_cast<PopupOverlay *>(m_overlay.data()))
        overlay->setDimOpacity(1);
}

bool PopupContainer::holds(const QWidget *widget) const
{
    return widget == this || isAncestorOf(widget);
}

bool PopupContainer::inOtherPopup(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const auto *popup = qobject_cast<const PopupContainer *>(w))
            if (popup != this && popup->isOpen())
                return true;
    return false;
}

QWidget *PopupContainer::focusTarget() const
{
    QWidget *last = m_lastFocusInside;
    // The last control may have been hidden, disabled or taken out since; the pop-up itself then
    // takes the focus.
    return last && holds(last) && last->isVisible() && last->isEnabled() ? last : const_cast<PopupContainer *>(this);
}

void PopupContainer::keepFocusInside(QWidget *now)
{
    // No widget at all means the application lost the focus, and other windows may keep theirs.
    if (!m_open || !now || now->window() != window())
        return;
    if (holds(now)) {
        m_lastFocusInside = now;
        return;
    }
    // Two open pop-ups that each pulled the focus back would fight over it without end.
    if (!inOtherPopup(now))
        focusTarget()->setFocus(Qt::PopupFocusReason);
}

bool PopupContainer::focusNextPrevChild(bool next)
{
    // Tab and Backtab go round the pop-up's own controls, never out to the window beneath.
    QList<QWidget *> chain;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the pop-up.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    // With nothing to tab to, the pop-up holds the focus itself; returning true keeps the key from
    // moving it elsewhere.
    if (chain.isEmpty()) {
        setFocus(Qt::TabFocusReason);
        return true;
    }
    QWidget *current = QApplication::focusWidget();
    if (!current || !holds(current))
        current = window()->focusWidget();
    const int at = chain.indexOf(current);
    const int count = int(chain.size());
    // A focus that is not in the chain has index -1, so Tab goes to the first control and Backtab
    // to the last. Among three controls, Tab from index 2 goes to 0 and Backtab from 0 goes to 2.
    const int to = next ? (at + 1) % count : (at <= 0 ? count - 1 : at - 1);
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool PopupContainer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_open || (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    // Objects that are not widgets are let through, as a key passes the window object before it
    // reaches a widget inside the pop-up.
    if (!widget || holds(widget) || inOtherPopup(widget))
        return false;
    // A key for the window beneath (or climbing out of the pop-up) goes no further. The back
    // key's release is the pop-up's own wherever the focus was: it is handed to the pop-up.
    auto *key = static_cast<QKeyEvent *>(event);
    // If the pop-up ignores the copy, it climbs to the parents outside and meets this filter
    // again; m_handingOver stops it from being handed over once more, without end.
    if (type == QEvent::KeyRelease && KeyDispatcher::isBackKey(key) && !m_handingOver && !key->isAutoRepeat()) {
        m_handingOver = true;
        QKeyEvent copy(QEvent::KeyRelease, key->key(), key->modifiers(), key->text());
        // Sent through the application, so its event filters see the copy too.
        QCoreApplication::sendEvent(focusTarget(), &copy);
        m_handingOver = false;
    }
    return true;
}

QRect PopupContainer::popupGeometry(const QSize &windowSize) const
{
    // In a window of 800 by 600 a hint of 300 by 200 stands at 250, 200. A larger hint is cut to
    // the window, so the position never goes negative.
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
    // A pop-up that is not open reports only these two states, whatever the base class would say.
    if (!m_open)
        return isEnabled() ? QStringLiteral("closed") : QStringLiteral("disabledAndClosed");
    return SkinnableContainer::getCurrentSkinState();
}
