#pragma once

#include "views/BaseView.h"
#include "views/PendingSend.h"

class QLineEdit;
class QAbstractButton;
class Responder;
class SkinnableButton;
class UserService;
struct Fault;

// Asks the server to deal with the forgotten password of an e-mail address. The answer is not
// shown: the busy panel goes and the user stays on the screen.
class view_ForgotPassword : public BaseView
{
    Q_OBJECT

public:
    explicit view_ForgotPassword(Gridsage &app, QWidget *parent = nullptr);
    ~view_ForgotPassword() override;

    QLineEdit *emailInput;
    SkinnableButton *requestButton;
    QAbstractButton *backButton;
    UserService *userService;
    Responder *signOnResponder;

    void request_clickHandler();
    void userServiceResponder_resultHandler(const QVariant &value);
    void userServiceResponder_faultHandler(const Fault &fault);
    void back_clickHandler();

private:
    PendingSend m_send;
};
