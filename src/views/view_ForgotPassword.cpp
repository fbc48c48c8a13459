/*
 * Takes an e-mail address and asks the server to deal with its forgotten password. The button and
 * the Enter key both run request_clickHandler(), which checks the address, raises the busy panel
 * and gives the tracked call to signOnResponder. An answer only ends the busy state, while a fault
 * brings up the connection alert if the screen is still active.
 */
#include "views/view_ForgotPassword.h"

#include "Gridsage.h"
#include "components/FormLayout.h"
#include "platform/ActionBarButton.h"
#include "platform/SkinnableButton.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "services/UserService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

view_ForgotPassword::view_ForgotPassword(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), userService(new UserService(app.endpoint(), this)), signOnResponder(new Responder(this))
{
    setObjectName(QStringLiteral("view_ForgotPassword"));
    menuButton()->hide();

    QVBoxLayout *column = FormLayout::screenColumn(this);
    QWidget *card = nullptr;
    QVBoxLayout *form = FormLayout::card(column->parentWidget(), column, resourceString(QStringLiteral("text_ForgotTitle")),
                                         resourceString(QStringLiteral("text_ForgotText")), &card);
    emailInput = FormLayout::entry(form, card, resourceString(QStringLiteral("text_EmailLabel")),
                                   QStringLiteral("emailInput"), FormLayout::Entry::Email);
    emailInput->setPlaceholderText(resourceString(QStringLiteral("text_EmailPrompt")));
    // Both button pointers are set by this call, so the names and connections below depend on it
    // coming first.
    FormLayout::buttonPair(form, card, resourceString(QStringLiteral("text_ForgotSend")),
                           resourceString(QStringLiteral("text_Back")), &requestButton, &backButton);
    requestButton->setObjectName(QStringLiteral("requestButton"));
    backButton->setObjectName(QStringLiteral("backButton"));
    column->addStretch(1);

    connect(requestButton, &QAbstractButton::clicked, this, &view_ForgotPassword::request_clickHandler);
    connect(emailInput, &QLineEdit::returnPressed, this, &view_ForgotPassword::request_clickHandler);
    connect(backButton, &QAbstractButton::clicked, this, &view_ForgotPassword::back_clickHandler);
    connect(signOnResponder, &Responder::result, this, &view_ForgotPassword::userServiceResponder_resultHandler);
    connect(signOnResponder, &Responder::fault, this, &view_ForgotPassword::userServiceResponder_faultHandler);
}

view_ForgotPassword::~view_ForgotPassword() = default;

void view_ForgotPassword::request_clickHandler()
{
    // One request at a time: a second tap or Enter is ignored while the first call is out.
    if (m_send.isOut())
        return;
    // A mistyped address is stopped here, before the busy panel is raised, and stays in the field
    // to be corrected.
    if (!emailExpression().match(emailInput->text()).hasMatch()) {
        showAlert(this, resourceString(QStringLiteral("text_EntryError")), resourceString(QStringLiteral("text_InvalidEmail")));
        return;
    }
    showBusy();
    // Only the address varies between requests; the first two arguments are fixed, as no user is
    // signed in through this screen.
    signOnResponder->watch(m_send.track(userService->forgotUserPassword(0, QString(""), emailInput->text())));
}

// Does not ask whether the screen is active, unlike the fault handler: it puts up no alert, it
// only ends what showBusy() began.
void view_ForgotPassword::userServiceResponder_resultHandler(const QVariant &)
{
    // The answer is not shown, whatever its status.
    hideBusy();
}

void view_ForgotPassword::userServiceResponder_faultHandler(const Fault &)
{
    if (isActive())
        showConnectionAlert();
}

void view_ForgotPassword::back_clickHandler()
{
    // Without a navigator there is no stack to leave, and the tap does nothing.
    if (ViewNavigator *nav = navigator())
        nav->popView(this);
}
