/*
 * Turns typing into delayed player searches and returns the chosen row to the screen below. An
 * edit restarts delayTimer; when it runs out, delayTimeout sends the text through playerService,
 * and playerResponder brings the reply to the handler that fills the list. A chosen row, the back
 * button and a closed alert all end in leave, which stores the choice before popping, because
 * createReturnObject reads it from m_chosen. The flag m_left is set once and not cleared, so a
 * screen that has been left or deactivated takes no further replies, faults or taps.
 */
#include "views/view_SearchByPlayer.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/FormStyle.h"
#include "components/ItemRenderer_PlayerList.h"
#include "components/UsernameTopBar.h"
#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/RecycledList.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"
#include "remoting/PendingCall.h"
#include "remoting/Responder.h"
#include "services/PlayerService.h"
#include "valueObjects/PlayerResponse.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A magnifier drawn for the search field.
QIcon searchIcon(const QColor &colour)
{
    const int side = Density::ipx(40);
    // Twice the pixels with a ratio of 2 lets the painter work in coordinates from 0 to side while
    // drawing at double resolution.
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, side * 0.11, Qt::SolidLine, Qt::RoundCap));
    const qreal r = side * 0.28;
    const QPointF centre(side * 0.42, side * 0.42);
    painter.drawEllipse(centre, r, r);
    // The handle starts on the ring's lower right edge, as 0.72 is close to the cosine of 45
    // degrees. With a side of 40 the centre is at 16.8, the radius is 11.2, and the handle runs
    // from about 24.9 to 34 on both axes.
    painter.drawLine(centre + QPointF(r * 0.72, r * 0.72), QPointF(side * 0.85, side * 0.85));
    return QIcon(pixmap);
}

}

view_SearchByPlayer::view_SearchByPlayer(Gridsage &app, QWidget *parent) : BaseView(app, parent)
{
    setObjectName(QStringLiteral("view_SearchByPlayer"));
    playerService = new PlayerService(app.endpoint(), this);
    playerResponder = new Responder(this);
    buildLayout();

    // textEdited fires for the user's edits and not for setText, so filling the field from code
    // starts no search.
    connect(searchText, &QLineEdit::textEdited, this, &view_SearchByPlayer::doSearch);
    connect(searchText, &QLineEdit::returnPressed, this, &view_SearchByPlayer::searchText_enterHandler);
    connect(playerList, &RecycledList::itemChosen, this, &view_SearchByPlayer::playerList_changeHandler);
    connect(backButton, &QAbstractButton::clicked, this, &view_SearchByPlayer::back_clickHandler);
    connect(playerResponder, &Responder::result, this, &view_SearchByPlayer::resultResponder_resultHandler);
    connect(playerResponder, &Responder::fault, this, &view_SearchByPlayer::faultHandler);
    // The service's own faults and those of a watched call end in the same handler.
    connect(playerService, &RemoteService::fault, this, &view_SearchByPlayer::faultHandler);
}

view_SearchByPlayer::~view_SearchByPlayer() = default;

void view_SearchByPlayer::buildLayout()
{
    QWidget *content = contentArea();
    FormStyle::apply(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    userBar = new UsernameTopBar(content);
    userBar->setObjectName(QStringLiteral("userBar"));
    userBar->setLabelField(resourceString(QStringLiteral("text_TokensCaption")));
    if (ApplicationData *data = appData()) {
        userBar->setUserName(data->userProfile()->name());
        userBar->setInputValue(data->userProfile()->tokens());
    }
    column->addWidget(userBar);

    auto *body = new QVBoxLayout;
    const int margin = Density::ipx(32);
    body->setContentsMargins(margin, Density::ipx(36), margin, margin);
    body->setSpacing(Density::ipx(24));
    column->addLayout(body, 1);

    auto *title = new QLabel(resourceString(QStringLiteral("text_FindPlayer")), content);
    title->setObjectName(QStringLiteral("titleLabel"));
    FormStyle::setLabelRole(title, "title");
    body->addWidget(title);

    searchText = new QLineEdit(content);
    searchText->setObjectName(QStringLiteral("searchText"));
    searchText->setPlaceholderText(resourceString(QStringLiteral("text_SearchPlayerPrompt")));
    searchText->addAction(searchIcon(Theme::textSecondary), QLineEdit::LeadingPosition);
    searchText->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    body->addWidget(searchText);

    // The list sits on a card; a hint stands in for it while it has no rows.
    auto *card = new FlatPanel(FlatSkin::outlinedCard(), content);
    card->setObjectName(QStringLiteral("listCard"));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(2, Density::ipx(28), 2, Density::ipx(28));
    const QString notAvailable = resourceString(QStringLiteral("text_NotAvailabelForSelection"));
    const QString more = resourceString(QStringLiteral("text_MorePlayers"));
    // The factory keeps copies of both captions, so it does not depend on this function's locals
    // when the list asks for a row later.
    playerList = new RecycledList(
        [notAvailable, more] { return std::make_unique<ItemRenderer_PlayerList>(notAvailable, more); }, card);
    playerList->setObjectName(QStringLiteral("playerList"));
    hintLabel = new QLabel(card);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setWordWrap(true);
    // It quotes the text searched for, which is the user's and not markup.
    hintLabel->setTextFormat(Qt::PlainText);
    hintLabel->setMargin(Density::ipx(40));
    hintLabel->setFont(Theme::font(28));
    Theme::setTextColor(hintLabel, Theme::textSecondary);
    cardLayout->addWidget(hintLabel);
    cardLayout->addWidget(playerList);
    body->addWidget(card, 1);

    backButton = FormStyle::secondaryButton(resourceString(QStringLiteral("text_Back")), content);
    backButton->setObjectName(QStringLiteral("backButton"));
    body->addWidget(backButton);
    // Needs both the list and the label. With no rows and no search yet, it hides the list and
    // shows the opening hint.
    updateHint();
}

void view_SearchByPlayer::doSearch()
{
    // The timer is made once and then reused, so the timeout is connected a single time and
    // delayTimeout runs once per wait.
    if (!delayTimer) {
        delayTimer = new QTimer(this);
        delayTimer->setInterval(searchDelayMs);
        delayTimer->setTimerType(Qt::PreciseTimer);
        connect(delayTimer, &QTimer::timeout, this, &view_SearchByPlayer::delayTimeout);
    }
    // Edits at 0, 300 and 600 ms therefore lead to one search, at about 1350 ms.
    delayTimer->start();  // restarts a running wait
}

void view_SearchByPlayer::delayTimeout()
{
    // The timer repeats by default; without this stop the same search would go out again every 750
    // ms.
    delayTimer->stop();
    // Reads the field now, not at the edit that began the wait. An emptied field sends nothing and
    // leaves the present rows alone.
    const QString text = searchText->text();
    if (text.isEmpty())
        return;
    showBusy();
    // Kept apart from the field, which the user may edit while the call is out; the hint quotes
    // this text.
    m_lastSearch = text;
    playerResponder->watch(playerService->getQualifiedPlayerListByLastName(appData()->userProfile()->id(), text));
}

void view_SearchByPlayer::searchText_enterHandler()
{
    // Enter sends no search of its own, since the last edit has already started the wait; it only
    // takes the focus off the field.
    searchText->clearFocus();
}

void view_SearchByPlayer::playerList_changeHandler(int row, const QVariant &item)
{
    Q_UNUSED(row);
    leave(item);
}

void view_SearchByPlayer::back_clickHandler()
{
    leave(QVariant());
}

void view_SearchByPlayer::leave(const QVariant &chosen)
{
    // Once on its way out, a second tap (another row, the back button) changes nothing.
    if (m_left)
        return;
    m_chosen = chosen;
    // Sets m_left before the pop, so the deactivation that follows finds the timer stopped and a
    // second tap is turned away above.
    stopWaiting();
    if (navigator())
        navigator()->popView(this);
}

void view_SearchByPlayer::stopWaiting()
{
    // Also reached from deactivated, so a screen taken away without leave stops searching too. The
    // timer is null if the user never typed.
    m_left = true;
    if (delayTimer)
        delayTimer->stop();
}

void view_SearchByPlayer::resultResponder_resultHandler(const QVariant &value)
{
    if (m_left)
        return;
    hideBusy();
    // Stays empty when the reply is not a PlayerResponse or carries no list, so such a reply looks
    // like a search that found nobody.
    QVariantList rows;
    if (const PlayerResponsePtr reply = Responder::recordOf<PlayerResponse>(value))
        if (const RecordListPtr players = reply->playerList())
            rows = players->items();
    m_searched = true;
    // The rows go in before updateHint, which decides by the list's count.
    playerList->setItems(rows);
    playerList->scrollToTop();
    updateHint();
}

void view_SearchByPlayer::faultHandler(const Fault &fault)
{
    Q_UNUSED(fault);
    if (m_left)
        return;
    showConnectionAlert();
}

void view_SearchByPlayer::onAlertClose()
{
    // A fault thus ends the screen: closing the alert pops it with no player chosen.
    leave(QVariant());
}

void view_SearchByPlayer::activated(const QVariant &returnedObject)
{
    BaseView::activated(returnedObject);
    // Typing works at once, without a tap on the field first.
    searchText->setFocus(Qt::OtherFocusReason);
}

void view_SearchByPlayer::deactivated()
{
    stopWaiting();
    BaseView::deactivated();
}

QVariant view_SearchByPlayer::createReturnObject() const
{
    // An invalid QVariant, the initial value, tells the screen below that nothing was chosen.
    return m_chosen;
}

void view_SearchByPlayer::updateHint()
{
    // Exactly one of the list and the hint is shown. After a reply without rows the hint puts the
    // searched text into its %1 place; before any reply it invites the user to search.
    const bool rows = playerList->count() > 0;
    playerList->setVisible(rows);
    hintLabel->setVisible(!rows);
    hintLabel->setText(m_searched ? resourceString(QStringLiteral("text_NoPlayersFound")).arg(m_lastSearch)
                                  : resourceString(QStringLiteral("text_SearchPlayerHint")));
}
