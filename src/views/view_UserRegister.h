#pragma once

#include "platform/PopupContainer.h"
#include "views/BaseView.h"
#include "views/PendingSend.h"

#include <QPointer>

class QLineEdit;
class QAbstractButton;
class QPushButton;
class QWidget;
class Responder;
class SkinnableButton;
class SkinnablePopupContainer_AlertMessage;
class SkinnablePopupContainer_TeamsMenu;
class UserService;
struct Fault;

// Registration: user name, e-mail, password twice, zip code and favourite team, checked on the
// device, then sent with createUser. A created account ends in a confirmation whose closing
// goes back to the sign-in screen; nobody is signed in here.
class view_UserRegister : public BaseView
{
    Q_OBJECT

public:
    explicit view_UserRegister(Gridsage &app, QWidget *parent = nullptr);
    ~view_UserRegister() override;

    // The label of the team button until a team is chosen.
    static QString noTeamLabel();

    QLineEdit *userNameInput;
    QLineEdit *emailInput;
    QLineEdit *passwordInput;
    QLineEdit *confimPasswordInput;
    QLineEdit *zipCodeInput;
    QPushButton *favoriteTeamButton;
    QWidget *registerGroup;
    SkinnableButton *registerButton;
    QAbstractButton *cancelButton;

    UserService *userService;
    Responder *verifyResponder;
    QPointer<SkinnablePopupContainer_TeamsMenu> teamPopup;
    QPointer<SkinnablePopupContainer_AlertMessage> confirmMessage;

    void favoriteTeamClickHander();
    void onTeamMenuClose(bool commit, const QVariant &data);
    void confirm_clickHandler();
    void verifyResponder_resultHandler(const QVariant &value);
    void verifyResponder_faultHandler(const Fault &fault);
    void onConfirmClose();
    void cancel_clickHandler();

protected:
    void deactivated() override;

private:
    // The message key of the first entry that fails, or nothing when all pass.
    QString firstEntryError() const;
    void forgetTeamPopup();
    void forgetConfirmMessage();
    // Stops listening for the pop-up's closing, closes it (causing nothing) and drops it.
    template <class Popup, class Slot>
    void forget(QPointer<Popup> &popup, Slot slot)
    {
        if (!popup)
            return;
        Popup *held = popup;
        popup = nullptr;
        disconnect(held, &PopupContainer::closed, this, slot);
        held->close(false);
        held->deleteLater();
    }

    PendingSend m_send;
};
