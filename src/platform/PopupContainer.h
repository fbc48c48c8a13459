#pragma once

#include "platform/SkinnableContainer.h"

#include <QPointer>
#include <QVariant>

class PopupOverlay;

// A modal pop-up over the application window that closes with or without a result.
// It belongs to the widget that made it (its parent) and comes back to it when closed.
class PopupContainer : public SkinnableContainer
{
    Q_OBJECT

public:
    PopupContainer(const QString &skinName, const FlatSkin::Style &fallback, QWidget *owner);
    ~PopupContainer() override;

    // Opens over the window of `over`.
    void open(QWidget *over);
    // Closes (commit: with a result, data: the result); a closed pop-up ignores it.
    void close(bool commit = false, const QVariant &data = QVariant());
    bool isOpen() const { return m_open; }

    // Where the pop-up stands in a window of the given size; centred at its size hint by default.
    virtual QRect popupGeometry(const QSize &windowSize) const;
    // Whether the device's back key closes the pop-up (with no result); on by default.
    void setClosesOnBackKey(bool closes) { m_closesOnBackKey = closes; }

    static constexpr int backKeyPriority = 500;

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

private:
    QPointer<QWidget> m_owner;
    // Held as a plain widget: the overlay may be mid-destruction when this pop-up goes.
    QPointer<QWidget> m_overlay;
    QPointer<QWidget> m_focusBefore;
    bool m_open = false;
    bool m_closesOnBackKey = true;
    int m_keyListener = 0;
};
