#pragma once

#include "platform/PopupContainer.h"

class QLabel;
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

    QRect popupGeometry(const QSize &windowSize) const override;

protected:
    void createContent() override;
    void layoutParts() override;

private:
    QLabel *m_headerLabel;
    QLabel *m_messageLabel;
    SkinnableButton *m_closeButton;
};
