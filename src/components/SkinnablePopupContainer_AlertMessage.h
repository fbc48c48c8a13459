#pragma once

#include "platform/PopupContainer.h"

class QLabel;
class QScrollArea;
class SkinnableButton;

// The modal alert: a header, a message and one "Close" button.
class SkinnablePopupContainer_AlertMessage : public PopupContainer
{
    Q_OBJECT

public:
    explicit SkinnablePopupContainer_AlertMessage(QWidget *owner);

    // Read once, when the contents are built on opening.
    QString header;
    QString message;
    // Whether the pop-up stays in place when the on-screen keyboard opens.
    bool moveForSoftKeyboard = false;

    QLabel *headerLabel() const { return m_headerLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    SkinnableButton *closeButton() const { return m_closeButton; }
    // Holds the message; it scrolls when the message needs more than the window leaves it.
    QScrollArea *messageScroller() const { return m_messageScroller; }

    QRect popupGeometry(const QSize &windowSize) const override;

protected:
    void createContent() override;
    void layoutParts() override;

private:
    // The message's place in a pop-up of the given height: half of it, centred, and more when the
    // header and the buttons leave more.
    QRect messageRect(int width, int height, const QSize &screen) const;
    // The height the message needs at the given width.
    int messageHeight(int width) const;
    QLabel *m_headerLabel;
    QScrollArea *m_messageScroller;
    QLabel *m_messageLabel;
    SkinnableButton *m_closeButton;
};
