#include "views/view_Login.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/FormCard.h"
#include "components/FormField.h"
#include "components/FormLayout.h"
#include "components/FormStyle.h"
#include "components/TextButton.h"
#include "components/TickBox.h"
#include "platform/ActionBarButton.h"
#include "platform/Characters.h"
#include "platform/Density.h"
#include "platform/Pages.h"
#include "platform/SecureStore.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserResponse.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString signInErrorKey = QStringLiteral("text_SignInError");
// A refusal whose message names this is a wrong address or password.
const QString invalidUsername = QStringLiteral("Invalid username");
}

view_Login::view_Login(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), userService(new UserService(app.endpoint(), this)), signOnResponder(new Responder(this))
{
    setObjectName(QStringLiteral("view_Login"));
    buildLayout();

    connect(loginBtn, &QAbstractButton::clicked, this, &view_Login::loginBtn_clickHandler);
    connect(emailInput, &QLineEdit::returnPressed, this, &view_Login::emailInput_enterHandler);
    connect(passwordInput, &QLineEdit::returnPressed, this, &view_Login::passwordInput_enterHandler);
    connect(registerBtn, &QAbstractButton::clicked, this, &view_Login::registerBtn_clickHandler);
    connect(forgotPasswordLink, &QAbstractButton::clicked, this, &view_Login::password_clickHandler);
    connect(termsLink, &QAbstractButton::clicked, this, &view_Login::terms_clickHandler);
    connect(signOnResponder, &Responder::result, this, &view_Login::signOnResponder_resultHandler);
    connect(signOnResponder, &Responder::fault, this, &view_Login::signOnResponder_faultHandler);

    // Once the screen stands in its navigator, like a creation-complete notice.
    QTimer::singleShot(0, this, &view_Login::creationCompleteHandler);
}

view_Login::~view_Login() = default;

void view_Login::buildLayout()
{
    QWidget *content = contentArea();
    using FormStyle::Role;

    auto *logo = new QLabel(content);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAlignment(Qt::AlignCenter);
    QPixmap logoImage(QStringLiteral(":/assets/logo/logo_main_transparent.png"));
    const qreal ratio = devicePixelRatioF();
    logoImage = logoImage.scaledToWidth(qRound(Density::px(400) * ratio), Qt::SmoothTransformation);
    logoImage.setDevicePixelRatio(ratio);
    logo->setPixmap(logoImage);

    QLabel *title = FormStyle::label(resourceString(QStringLiteral("text_SignInTitle")), Role::Title, content);
    title->setAlignment(Qt::AlignCenter);
    QLabel *subtitle = FormStyle::label(resourceString(QStringLiteral("text_SignInSubtitle")), Role::Subtitle, content);
    subtitle->setAlignment(Qt::AlignCenter);

    auto *card = new FormCard(content);
    QLabel *emailLabel = FormStyle::label(resourceString(QStringLiteral("text_EmailLabel")), Role::FieldLabel, card);
    emailInput = new FormField(card);
    emailInput->setObjectName(QStringLiteral("emailInput"));
    emailInput->setPlaceholderText(resourceString(QStringLiteral("text_EmailPrompt")));
    emailInput->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    emailLabel->setBuddy(emailInput);

    QLabel *passwordLabel = FormStyle::label(resourceString(QStringLiteral("text_PasswordLabel")), Role::FieldLabel, card);
    passwordInput = new FormField(card);
    passwordInput->setObjectName(QStringLiteral("passwordInput"));
    passwordInput->setPlaceholderText(resourceString(QStringLiteral("text_PasswordPrompt")));
    passwordInput->setEchoMode(QLineEdit::Password);
    passwordInput->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase
                                       | Qt::ImhNoPredictiveText);
    passwordLabel->setBuddy(passwordInput);

    rememberMeButton = new TickBox(resourceString(QStringLiteral("text_RememberMe")), card);
    rememberMeButton->setObjectName(QStringLiteral("rememberMeButton"));

    loginBtn = new SkinnableButton(QStringLiteral("ButtonSkin_Blue"), resourceString(QStringLiteral("text_SignIn")), card);
    loginBtn->setObjectName(QStringLiteral("loginBtn"));
    loginBtn->setFont(Theme::font(30, QFont::Bold));
    loginBtn->setFixedHeight(Density::ipx(84));

    forgotPasswordLink = new TextButton(TextButton::Look::Link, resourceString(QStringLiteral("text_ForgotPassword")), card);
    forgotPasswordLink->setObjectName(QStringLiteral("forgotPasswordLink"));

    const int gap = Density::ipx(14);
    const int inset = Density::ipx(36) + FormCard::shadowMargin();
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(inset, inset, inset, inset - gap);
    cardColumn->setSpacing(gap);
    cardColumn->addWidget(emailLabel);
    cardColumn->addWidget(emailInput);
    cardColumn->addWidget(passwordLabel);
    cardColumn->addWidget(passwordInput);
    cardColumn->addWidget(rememberMeButton);
    cardColumn->addWidget(loginBtn);
    cardColumn->addWidget(forgotPasswordLink, 0, Qt::AlignHCenter);

    QLabel *newHere = FormStyle::label(resourceString(QStringLiteral("text_NoAccount")), Role::Subtitle, content);
    newHere->setAlignment(Qt::AlignCenter);
    registerBtn = new TextButton(TextButton::Look::Outline, resourceString(QStringLiteral("text_Register")), content);
    registerBtn->setObjectName(QStringLiteral("registerBtn"));

    termsLink = new TextButton(TextButton::Look::Link, resourceString(QStringLiteral("text_Terms")), content);
    termsLink->setObjectName(QStringLiteral("termsLink"));

    // A small window scrolls the form rather than squeezing it.
    QScrollArea *scroll = FormLayout::pageScroll(content, QStringLiteral("loginScroll"));
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The card's shadow reaches into the side margins; everything else keeps clear of them.
    auto *column = new QVBoxLayout(page);
    const int shadow = FormCard::shadowMargin();
    const int side = Density::ipx(48) - shadow;
    column->setContentsMargins(side, Density::ipx(40), side, Density::ipx(16));
    column->setSpacing(0);
    auto add = [column, shadow](QWidget *widget, Qt::Alignment alignment = {}) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(shadow, 0, shadow, 0);
        row->addWidget(widget, 0, alignment);
        column->addLayout(row);
    };
    add(logo);
    column->addSpacing(Density::ipx(20));
    add(title);
    column->addSpacing(Density::ipx(8));
    add(subtitle);
    column->addSpacing(Density::ipx(32) - shadow);
    column->addWidget(card);
    column->addStretch(1);
    column->addSpacing(Density::ipx(24) - shadow);
    add(newHere);
    column->addSpacing(Density::ipx(12));
    add(registerBtn);
    column->addSpacing(Density::ipx(8));
    add(termsLink, Qt::AlignHCenter);
    scroll->setWidget(page);
}

void view_Login::creationCompleteHandler()
{
    // The sign-in screen shows no action bar.
    setActionBarVisible(false);
    menuButton()->hide();
    titleLogo()->hide();

    // Emptied now rather than after the store has answered, so nothing typed meanwhile is lost.
    emailInput->clear();
    passwordInput->clear();
    SecureStore *store = application().secureStore();
    if (!store)
        return;
    // The address, then its password, one step after the other with no other store operation
    // in between. Only a read that finds no password forgets the address; a failed read
    // keeps both, and the user signs in by hand.
    store->getItem(rememberMeKey, this, [this, store](SecureStore::Status status, const QByteArray &address) {
        if (status != SecureStore::Status::Ok)
            return;
        const QString email = QString::fromUtf8(address);
        store->getItem(email, this, [this, store, email](SecureStore::Status status, const QByteArray &password) {
            if (status == SecureStore::Status::Ok)
                signInRemembered(email, QString::fromUtf8(password));
            else if (status == SecureStore::Status::NotFound)
                // An address without its password is of no use: forget it.
                store->removeItem(rememberMeKey);
        });
    });
}

void view_Login::signInRemembered(const QString &email, const QString &password)
{
    // The user may have gone on by hand while the store was read.
    if (m_send.isOut() || !isTopScreen())
        return;
    emailInput->setText(email);
    passwordInput->setText(password);
    rememberMeButton->setChecked(true);
    signIn();
}

bool view_Login::isTopScreen() const
{
    const ViewNavigator *nav = navigator();
    return nav && nav->isTop(this);
}

void view_Login::loginBtn_clickHandler()
{
    login();
}

void view_Login::emailInput_enterHandler()
{
    passwordInput->setFocus(Qt::OtherFocusReason);
}

void view_Login::passwordInput_enterHandler()
{
    login();
}

void view_Login::registerBtn_clickHandler()
{
    // Pushes nothing until the registration screen is part of the client.
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_UserRegister"), this);
}

void view_Login::password_clickHandler()
{
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_ForgotPassword"), this);
}

void view_Login::terms_clickHandler()
{
    Pages::open(QStringLiteral("/help.html"));
}

void view_Login::login()
{
    // One sign-in at a time: the button and Enter do nothing while a call is out.
    if (m_send.isOut())
        return;
    if (!emailExpression().match(emailInput->text()).hasMatch()) {
        showSignInError(resourceString(QStringLiteral("text_InvalidEmail")));
        return;
    }
    if (Characters::count(passwordInput->text()) < 3) {
        showSignInError(resourceString(QStringLiteral("text_InvalidPasswordEntered")));
        return;
    }
    // No control keeps the focus, so the on-screen keyboard closes.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    signIn();
}

void view_Login::signIn()
{
    showBusy();
    m_sentEmail = emailInput->text();
    m_sentPassword = passwordInput->text();
    signOnResponder->watch(m_send.track(userService->userSignIn(m_sentEmail, m_sentPassword)));
}

void view_Login::signOnResponder_resultHandler(const QVariant &result)
{
    const UserResponsePtr reply = Responder::recordOf<UserResponse>(result);
    QString message = reply ? reply->statusMessage() : QString();
    if (reply && reply->statusID() == 1) {
        hideBusy();
        // A late outcome does not move the stack: once the sign-in screen is covered, the
        // user has gone elsewhere and this sign-in is not applied.
        if (!isTopScreen())
            return;
        ApplicationData *data = appData();
        if (data && data->updateUserProfile(reply)) {
            rememberSignIn();
            if (ViewNavigator *nav = navigator())
                nav->replaceView(QStringLiteral("view_Main"));
            return;
        }
        // Accepted but without a profile: nobody to sign in, so it counts as a refusal.
        message.clear();
    }
    if (message.contains(invalidUsername))
        showSignInError(resourceString(QStringLiteral("text_InvalidCredentials")));
    else if (message.isEmpty())
        showSignInError(resourceString(QStringLiteral("text_SignInRefused")));
    else
        showSignInError(message);
    emailInput->clear();
    passwordInput->clear();
    rememberMeButton->setChecked(false);
}

void view_Login::signOnResponder_faultHandler(const Fault &)
{
    showConnectionAlert();
}

void view_Login::rememberSignIn()
{
    SecureStore *store = application().secureStore();
    if (!store)
        return;
    // The values of the accepted call, not what the fields hold now; the two writes follow
    // each other in the store's order, ahead of anything asked for later.
    if (rememberMeButton->isChecked()) {
        store->setItem(rememberMeKey, m_sentEmail.toUtf8());
        store->setItem(m_sentEmail, m_sentPassword.toUtf8());
    } else {
        store->reset();
    }
}

void view_Login::showSignInError(const QString &message)
{
    showAlert(this, resourceString(signInErrorKey), message);
}
