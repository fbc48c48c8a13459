#pragma once

#include "platform/SkinnableContainer.h"

#include <QPointer>
#include <QVariant>

class PopupOverlay;
class QPropertyAnimation;

// A modal pop-up over the application window that closes with or without a result.
// It belongs to the widget that made it (its parent) and comes back to it when closed.
// While it is open no key reaches the window beneath and the focus stays inside it; it goes
// back where it was when the pop-up closes. The skin's fades are played on opening and closing.
class PopupContainer : public SkinnableContainer
{
    Q_OBJECT
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity)

public:
    PopupContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *owner);
    ~PopupContainer() override;

    // Opens over the window of `over`.
    void open(QWidget *over);
    // Closes (commit: with a result, data: the result); a closed pop-up ignores it. A pop-up
    // closed while it fades in is gone at once; a shown one leaves a picture fading out.
    void close(bool commit = false, const QVariant &data = QVariant());
    bool isOpen() const { return m_open; }
    // Whether the opening fade is still running.
    bool isFadingIn() const;

    // Where the pop-up stands in a window of the given size; centred at its size hint by default.
    virtual QRect popupGeometry(const QSize &windowSize) const;
    // Whether the device's back key closes the pop-up (with no result); on by default.
    void setClosesOnBackKey(bool closes) { m_closesOnBackKey = closes; }

    static constexpr int backKeyPriority = 500;
    // The environment variable that, set to 0, makes every fade last no time (for tests).
    static constexpr const char *fadesVariable = "GRIDSAGE_POPUP_FADES";

    // The opacity of the pop-up as a whole during a fade (and of the dimming beneath it).
    qreal fadeOpacity() const { return m_fadeOpacity; }
    void setFadeOpacity(qreal opacity);

signals:
    void opened();
    void closed(bool commit, const QVariant &data);
    void mouseDownOutside();
    void backKeyPressed();

protected:
    // Builds the contents; called on every opening, before the pop-up is shown.
    virtual void createContent();
    QString getCurrentSkinState() const override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateLayerOpacity() override;

private:
    // The skin's fade between two states, in milliseconds (0: none, or fades are off).
    int fadeDuration(const QString &from, const QString &to, qreal *fromAlpha = nullptr,
                     qreal *toAlpha = nullptr) const;
    void startFadeIn(const QString &from);
    void stopFadeIn();
    bool holds(const QWidget *widget) const;
    // Inside another open pop-up, which looks after its own keys and focus.
    bool inOtherPopup(const QWidget *widget) const;
    void keepFocusInside(QWidget *now);
    QWidget *focusTarget() const;

    QPointer<QWidget> m_owner;
    // Held as a plain widget: the overlay may be mid-destruction when this pop-up goes.
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_lastFocusInside;
    QPointer<QPropertyAnimation> m_fadeIn;
    QMetaObject::Connection m_focusWatch;
    qreal m_fadeOpacity = 1;
    qreal m_fadeTarget = 1;
    bool m_handingOver = false;
    bool m_open = false;
    bool m_closesOnBackKey = true;
    int m_keyListener = 0;
};
