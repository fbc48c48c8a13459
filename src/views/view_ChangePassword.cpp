/*
 * Sends a new password for the signed-in user and reports the outcome in an alert. The button and
 * the Enter key both lead to send_clickHandler(), which checks the length, raises the busy panel
 * and passes the tracked call to signOnResponder. The responder's result and fault signals come
 * back to the two handlers, which do nothing once the screen is no longer active. m_send links
 * both ends: while its call is out, no second one is started.
 */
#include "views/view_ChangePassword.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/FormLayout.h"
#include "platform/ActionBarButton.h"
#include "platform/Characters.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserProfile.h"
#include "valueObjects/UserResponse.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The service and the responder are children of the screen, so Qt deletes them along with it.
view_ChangePassword::view_ChangePassword(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), userService(new UserService(app.endpoint(), this)), signOnResponder(new Responder(this))
{
    setObjectName(QStringLiteral("view_ChangePassword"));
    menuButton()->hide();

    QVBoxLayout *column = FormLayout::screenColumn(this);
    QWidget *card = nullptr;
    QVBoxLayout *form = FormLayout::card(column->parentWidget(), column,
                                         resourceString(QStringLiteral("text_ChangePasswordTitle")),
                                         resourceString(QStringLiteral("text_ChangePasswordText")), &card);
    // card() has filled in the card pointer by now; the entry and the buttons need it as their
    // parent.
    passwordInput = FormLayout::entry(form, card, resourceString(QStringLiteral("text_NewPasswordLabel")),
                                      QStringLiteral("passwordInput"), FormLayout::Entry::Secret);
    passwordInput->setPlaceholderText(resourceString(QStringLiteral("text_NewPasswordPrompt")));
    // The pair hands both buttons back through these pointers. They hold no value before this
    // call, so the naming and connecting have to come after it.
    FormLayout::buttonPair(form, card, resourceString(QStringLiteral("text_SavePassword")),
                           resourceString(QStringLiteral("text_Back")), &sendButton, &backButton);
    sendButton->setObjectName(QStringLiteral("sendButton"));
    backButton->setObjectName(QStringLiteral("backButton"));
    column->addStretch(1);

    connect(sendButton, &QAbstractButton::clicked, this, &view_ChangePassword::send_clickHandler);
    connect(passwordInput, &QLineEdit::returnPressed, this, &view_ChangePassword::send_clickHandler);
    connect(backButton, &QAbstractButton::clicked, this, &view_ChangePassword::back_clickHandler);
    connect(signOnResponder, &Responder::result, this, &view_ChangePassword::userServiceResponder_resultHandler);
    connect(signOnResponder, &Responder::fault, this, &view_ChangePassword::userServiceResponder_faultHandler);
}

view_ChangePassword::~view_ChangePassword() = default;

void view_ChangePassword::send_clickHandler()
{
    if (m_send.isOut())
        return;
    // At least six characters are needed: "abcde" counts 5 and is refused, "abcdef" counts 6 and
    // goes out. A refused entry stays in the field and no call is made.
    if (Characters::count(passwordInput->text()) <= 5) {
        showAlert(this, resourceString(QStringLiteral("text_EntryError")),
                  resourceString(QStringLiteral("text_InvalidPasswordEntered")));
        return;
    }
    const ApplicationData *data = appData();
    // Either the data or the profile may be missing; the id then falls back to 0 instead of being
    // read through a null pointer.
    const UserProfilePtr profile = data ? data->userProfile() : UserProfilePtr();
    showBusy();
    signOnResponder->watch(m_send.track(userService->changePassword(profile ? profile->id() : 0, passwordInput->text())));
}

void view_ChangePassword::userServiceResponder_resultHandler(const QVariant &value)
{
    if (!isActive())
        return;
    const UserResponsePtr reply = Responder::recordOf<UserResponse>(value);
    // An answer that holds no UserResponse is reported like a lost connection.
    if (!reply) {
        showConnectionAlert();
        return;
    }
    const QString header = resourceString(QStringLiteral("text_PasswordChangeError"));
    // Status 0 is a refusal: the server's own message is shown and the entry is kept for another
    // try. Any other status counts as accepted, and only then is the field emptied.
    if (reply->statusID() == 0) {
        showAlert(this, header, reply->statusMessage());
        return;
    }
    showAlert(this, header, resourceString(QStringLiteral("text_PasswordChanged")));
    passwordInput->clear();
}

void view_ChangePassword::userServiceResponder_faultHandler(const Fault &)
{
    if (isActive())
        showConnectionAlert();
}

void view_ChangePassword::back_clickHandler()
{
    if (ViewNavigator *nav = navigator())
        nav->popView(this);
}
