/*
 * Builds the registration form, checks it and sends it to the server. The Register button runs the
 * local checks in firstEntryError first; only entries that pass go to createUser, and the answer
 * comes back through verifyResponder to one of two handlers. A refusal or fault leaves the screen
 * open with an alert, while an accepted account opens a confirmation, and closing that pops the
 * screen. The two pop-ups live in guarded pointers and are dropped when the screen is deactivated,
 * so their closing signals cannot act on it afterwards.
 */
#include "views/view_UserRegister.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/FormLayout.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/SkinnablePopupContainer_TeamsMenu.h"
#include "platform/ActionBarButton.h"
#include "platform/Characters.h"
#include "platform/Density.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"
#include "remoting/Responder.h"
#include "services/UserService.h"
#include "valueObjects/UserResponse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The refusals of the game server begin with "Error:"; the user sees what follows.
constexpr int refusalPrefixLength = 6;

// The team button reads like an entry with a drop-down mark at its right.
QPushButton *teamButton(const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    // QString::arg fills the lowest-numbered placeholder left, so the calls below follow the
    // numbers, not the order in the text: the last one, 64, goes to %8, the right padding. That
    // padding keeps a label clear of the mark, whose margin of 24 and font size of 32 add up to
    // 56. The border is at least 1 pixel, however small the density.
    button->setStyleSheet(QStringLiteral("QPushButton { background: #F5F7FB; border: %1px solid %2; border-radius: %3px;"
                                         " min-height: %4px; padding: 0 %8px 0 %5px; text-align: left; color: %6;"
                                         " font-size: %7px; }"
                                         "QPushButton:pressed { border-color: #2EB872; background: #FFFFFF; }")
                              .arg(qMax(1, Density::ipx(3)))
                              .arg(Theme::divider.name())
                              .arg(Density::ipx(18))
                              .arg(Density::ipx(84))
                              .arg(Density::ipx(24))
                              .arg(Theme::textPrimary.name())
                              .arg(Density::ipx(30))
                              .arg(Density::ipx(64)));
    auto *mark = new QLabel(QStringLiteral("\u25BE"), button);
    // Lets a tap on the mark reach the button underneath.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: transparent;")
                            .arg(Theme::textSecondary.name())
                            .arg(Density::ipx(32)));
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, Density::ipx(24), 0);
    row->addStretch(1);
    row->addWidget(mark);
    return button;
}
}

view_UserRegister::view_UserRegister(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), userService(new UserService(app.endpoint(), this)), verifyResponder(new Responder(this))
{
    setObjectName(QStringLiteral("view_UserRegister"));
    menuButton()->hide();

    QVBoxLayout *column = FormLayout::screenColumn(this);
    QWidget *page = column->parentWidget();
    // The card hands back registerGroup through the last argument, so it must come before the
    // entries that take the group as parent.
    QVBoxLayout *form = FormLayout::card(page, column, resourceString(QStringLiteral("text_RegisterTitle")),
                                         resourceString(QStringLiteral("text_RegisterSubtitle")), &registerGroup);
    registerGroup->setObjectName(QStringLiteral("registerGroup"));

    userNameInput = FormLayout::entry(form, registerGroup, resourceString(QStringLiteral("text_UserNameLabel")),
                                      QStringLiteral("userNameInput"));
    userNameInput->setPlaceholderText(resourceString(QStringLiteral("text_UserNamePrompt")));
    emailInput = FormLayout::entry(form, registerGroup, resourceString(QStringLiteral("text_EmailLabel")),
                                   QStringLiteral("emailInput"), FormLayout::Entry::Email);
    emailInput->setPlaceholderText(resourceString(QStringLiteral("text_EmailPrompt")));

    auto *passwords = new QHBoxLayout;
    passwords->setSpacing(Density::ipx(20));
    auto *first = new QVBoxLayout;
    auto *second = new QVBoxLayout;
    passwordInput = FormLayout::entry(first, registerGroup, resourceString(QStringLiteral("text_PasswordLabel")),
                                      QStringLiteral("passwordInput"), FormLayout::Entry::Secret);
    passwordInput->setPlaceholderText(resourceString(QStringLiteral("text_NewPasswordPrompt")));
    confimPasswordInput = FormLayout::entry(second, registerGroup,
                                            resourceString(QStringLiteral("text_ConfirmPasswordLabel")),
                                            QStringLiteral("confimPasswordInput"), FormLayout::Entry::Secret);
    confimPasswordInput->setPlaceholderText(resourceString(QStringLiteral("text_ConfirmPasswordPrompt")));
    passwords->addLayout(first, 1);
    passwords->addLayout(second, 1);
    form->addLayout(passwords);

    // Zip code and team on rows of their own: the longest team name needs the card's width.
    zipCodeInput = FormLayout::entry(form, registerGroup, resourceString(QStringLiteral("text_ZipCodeLabel")),
                                     QStringLiteral("zipCodeInput"), FormLayout::Entry::Code);
    zipCodeInput->setPlaceholderText(resourceString(QStringLiteral("text_ZipCodePrompt")));
    auto *team = new QVBoxLayout;
    team->setSpacing(Density::ipx(8));
    QLabel *teamCaption = FormLayout::label(resourceString(QStringLiteral("text_FavoriteTeamLabel")), "fieldLabel",
                                            registerGroup);
    favoriteTeamButton = teamButton(noTeamLabel(), registerGroup);
    favoriteTeamButton->setObjectName(QStringLiteral("favoriteTeamButton"));
    teamCaption->setBuddy(favoriteTeamButton);
    team->addWidget(teamCaption);
    team->addWidget(favoriteTeamButton);
    form->addLayout(team);

    // Sets registerButton and cancelButton through the two pointers; neither may be used above
    // this call.
    FormLayout::buttonPair(column, page, resourceString(QStringLiteral("text_Register")),
                           resourceString(QStringLiteral("text_Cancel")), &registerButton, &cancelButton);
    registerButton->setObjectName(QStringLiteral("registerButton"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    column->addStretch(1);

    connect(favoriteTeamButton, &QAbstractButton::clicked, this, &view_UserRegister::favoriteTeamClickHander);
    connect(registerButton, &QAbstractButton::clicked, this, &view_UserRegister::confirm_clickHandler);
    connect(cancelButton, &QAbstractButton::clicked, this, &view_UserRegister::cancel_clickHandler);
    connect(verifyResponder, &Responder::result, this, &view_UserRegister::verifyResponder_resultHandler);
    connect(verifyResponder, &Responder::fault, this, &view_UserRegister::verifyResponder_faultHandler);
}

view_UserRegister::~view_UserRegister() = default;

QString view_UserRegister::noTeamLabel()
{
    // The text serves as a marker as well as a label, so a team with this very name would count as
    // not chosen.
    return QStringLiteral("Select");
}

void view_UserRegister::favoriteTeamClickHander()
{
    // At most one team menu is held: an earlier one is detached and closed first, without reaching
    // onTeamMenuClose.
    forgetTeamPopup();
    teamPopup = new SkinnablePopupContainer_TeamsMenu(this);
    connect(teamPopup, &PopupContainer::closed, this, &view_UserRegister::onTeamMenuClose);
    teamPopup->setTeams(ApplicationData::teamNames());
    teamPopup->open(this);
}

void view_UserRegister::onTeamMenuClose(bool commit, const QVariant &data)
{
    // A dismissed menu, or one closed without a value, leaves the earlier choice on the button.
    if (commit && data.isValid())
        favoriteTeamButton->setText(data.toString());
    if (teamPopup) {
        // Deleted later, not at once, because this can run inside the pop-up's own closed signal.
        teamPopup->deleteLater();
        teamPopup = nullptr;
    }
}

// Checks run from top to bottom of the form and stop at the first failure: with the name "abc" and
// a malformed e-mail, only text_InvalidUsername is returned. The result is a message key, which
// the caller looks up.
QString view_UserRegister::firstEntryError() const
{
    const int nameLength = Characters::count(userNameInput->text());
    // Both ends are allowed: 4 and 20 characters pass, 3 and 21 are refused.
    if (nameLength < 4 || nameLength > 20)
        return QStringLiteral("text_InvalidUsername");
    if (!emailExpression().match(emailInput->text()).hasMatch())
        return QStringLiteral("text_InvalidEmail");
    // A mismatch and a password shorter than 6 share one message; "abcde" entered twice fails on
    // its 5 characters.
    if (passwordInput->text() != confimPasswordInput->text() || Characters::count(passwordInput->text()) < 6)
        return QStringLiteral("text_InvalidPassword");
    if (Characters::count(zipCodeInput->text()) != 5)
        return QStringLiteral("text_InvalidZipCode");
    if (favoriteTeamButton->text() == noTeamLabel())
        return QStringLiteral("text_InvalidTeamName");
    return QString();
}

void view_UserRegister::confirm_clickHandler()
{
    // One account request at a time: a second tap would be refused as a duplicate account.
    if (m_send.isOut())
        return;
    const QString error = firstEntryError();
    if (!error.isEmpty()) {
        showAlert(this, QStringLiteral("Entry Error"), resourceString(error));
        return;
    }
    showBusy();
    // The call passes through m_send, which the test at the top asks, before the responder watches
    // it. The team is sent as the button's text, and the repeated password is not sent.
    verifyResponder->watch(m_send.track(userService->createUser(userNameInput->text(), emailInput->text(), passwordInput->text(),
                                                   zipCodeInput->text(), favoriteTeamButton->text())));
}

void view_UserRegister::verifyResponder_resultHandler(const QVariant &value)
{
    // A reply for a screen that has been left moves nothing.
    if (!isActive())
        return;
    const UserResponsePtr reply = Responder::recordOf<UserResponse>(value);
    if (!reply) {
        showConnectionAlert();
        return;
    }
    // Status 0 is a refusal; any other status counts as a created account. A message such as
    // "Error:Name taken" is shown as "Name taken", its first 6 characters dropped.
    if (reply->statusID() == 0) {
        showAlert(this, resourceString(QStringLiteral("text_InvalidAccountEntry")),
                  Characters::withoutFirst(reply->statusMessage(), refusalPrefixLength));
        return;
    }
    hideBusy();
    forgetConfirmMessage();
    confirmMessage = new SkinnablePopupContainer_AlertMessage(this);
    confirmMessage->moveForSoftKeyboard = false;
    confirmMessage->header = resourceString(QStringLiteral("text_AccountCreated"));
    confirmMessage->message = resourceString(QStringLiteral("text_AccountCreatedMessage"));
    connect(confirmMessage, &PopupContainer::closed, this, &view_UserRegister::onConfirmClose);
    confirmMessage->open(this);
}

void view_UserRegister::verifyResponder_faultHandler(const Fault &)
{
    // A fault that arrives after the screen was left raises no alert over the next one.
    if (!isActive())
        return;
    showConnectionAlert();
}

void view_UserRegister::onConfirmClose()
{
    // Cleared before the pop, so that forgetConfirmMessage has nothing left to close if the screen
    // is deactivated by it.
    if (confirmMessage) {
        confirmMessage->deleteLater();
        confirmMessage = nullptr;
    }
    if (ViewNavigator *nav = navigator())
        nav->popView(this);
}

void view_UserRegister::cancel_clickHandler()
{
    if (ViewNavigator *nav = navigator())
        nav->popView(this);
}

void view_UserRegister::forgetTeamPopup()
{
    // The slot must be the one connected in favoriteTeamClickHander; with another, the disconnect
    // would miss and closing would still call the handler.
    forget(teamPopup, &view_UserRegister::onTeamMenuClose);
}

void view_UserRegister::forgetConfirmMessage()
{
    // Without the disconnect inside forget, closing the confirmation here would run onConfirmClose
    // and pop the screen.
    forget(confirmMessage, &view_UserRegister::onConfirmClose);
}

void view_UserRegister::deactivated()
{
    forgetTeamPopup();
    forgetConfirmMessage();
    BaseView::deactivated();
}
