#pragma once

#include "views/BaseView.h"
#include "views/PendingSend.h"

class QLineEdit;
class QAbstractButton;
class Responder;
class SkinnableButton;
class UserService;
struct Fault;

// Sets a new password for the signed-in user. The remembered sign-in is left as it is.
class view_ChangePassword : public BaseView
{
    Q_OBJECT

public:
    explicit view_ChangePassword(Gridsage &app, QWidget *parent = nullptr);
    ~view_ChangePassword() override;

    QLineEdit *passwordInput;
    SkinnableButton *sendButton;
    QAbstractButton *backButton;
    UserService *userService;
    Responder *signOnResponder;

    void send_clickHandler();
    void userServiceResponder_resultHandler(const QVariant &value);
    void userServiceResponder_faultHandler(const Fault &fault);
    void back_clickHandler();

private:
    PendingSend m_send;
};
