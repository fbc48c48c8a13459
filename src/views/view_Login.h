#pragma once

#include "views/BaseView.h"
#include "views/PendingSend.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QAbstractButton;
class Responder;
class SkinnableButton;
class UserService;
struct Fault;

// The sign-in screen: e-mail, password, remember-me; signs in by itself from a remembered
// sign-in; leads to registration, the forgotten-password screen and the help page.
class view_Login : public BaseView
{
    Q_OBJECT

public:
    explicit view_Login(Gridsage &app, QWidget *parent = nullptr);
    ~view_Login() override;

    // The layout's controls, under the names the rest of the system knows them by.
    QLineEdit *emailInput;
    QLineEdit *passwordInput;
    QCheckBox *rememberMeButton;
    SkinnableButton *loginBtn;
    QAbstractButton *registerBtn;
    QAbstractButton *forgotPasswordLink;
    QAbstractButton *termsLink;

    UserService *userService;
    Responder *signOnResponder;

    // Store keys of the remembered sign-in: "rememberMe" holds the address, the address the password.
    static inline const QString rememberMeKey = QStringLiteral("rememberMe");

    // The handlers of the controls and of the responder (public so a suite can hand a reply in).
    void creationCompleteHandler();
    void loginBtn_clickHandler();
    void emailInput_enterHandler();
    void passwordInput_enterHandler();
    void registerBtn_clickHandler();
    void password_clickHandler();
    void terms_clickHandler();
    void signOnResponder_resultHandler(const QVariant &result);
    void signOnResponder_faultHandler(const Fault &fault);

private:
    void buildLayout();
    void login();
    void signIn();
    // Signs in with what the store remembered, unless the user has gone on by hand.
    void signInRemembered(const QString &email, const QString &password);
    void rememberSignIn();
    void showSignInError(const QString &message);
    bool isTopScreen() const;

    PendingSend m_send;
    // What the call out carries: a remembered sign-in keeps the values that were sent.
    QString m_sentEmail;
    QString m_sentPassword;
};
