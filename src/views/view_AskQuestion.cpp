/*
 * Composes one question about two or three players and submits it. Tapping a photo notes its slot
 * in selected and pushes the search screen; the player comes back through activated and
 * addHandler, which fills that slot. applyState derives visibility from m_players, m_currentState
 * and m_vsShown, so changes to these go through setPlayer, setCurrentState and showConnectors.
 * send_clickHandler checks the form, builds a new record and hands the call to the session and the
 * responder. The outcome is shown through m_gate, and closing an alert clears the form.
 */
#include "views/view_AskQuestion.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/FOR.h"
#include "components/PlayerImage.h"
#include "components/PlayerInfo.h"
#include "components/PlayerPhotoCache.h"
#include "components/FormStyle.h"
#include "components/QuestionStyle.h"
#include "components/UsernameTopBar.h"
#include "components/VS.h"
#include "platform/Density.h"
#include "platform/FlatPanel.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"
#include "remoting/Fault.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "views/SubmissionReply.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString doubleState = QStringLiteral("double");
const QString tripleState = QStringLiteral("triple");

// The search screen hands back the tapped player as a record.
PlayerPtr playerFrom(const QVariant &value)
{
    // A QVariant keeps PlayerPtr and RecordPtr apart as types, so a player stored directly is
    // taken out here and one stored as a plain record is cast below. A null result means that no
    // player came back.
    if (value.metaType() == QMetaType::fromType<PlayerPtr>())
        return value.value<PlayerPtr>();
    return recordCast<Player>(value.value<RecordPtr>());
}

QVariant asValue(const PlayerPtr &player)
{
    // An empty slot becomes an invalid QVariant, not a valid one that holds a null pointer; a
    // player is wrapped as RecordPtr, so its concrete type is not visible in the value.
    return player ? QVariant::fromValue<RecordPtr>(player) : QVariant();
}

// Grid columns of the slot rows: slot 1, the connector, slot 2, slot 3.
constexpr int slotColumn[3] = {0, 2, 3};
// Lies between slots 1 and 2 and gets no stretch, so it shrinks away while both connectors are
// hidden, as they are with three players.
constexpr int connectorColumn = 1;
}

view_AskQuestion::view_AskQuestion(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), question(std::make_shared<Question>()),
      questionService(new QuestionService(app.endpoint(), this)), questionResponder(new Responder(this)),
      m_gate(*this)
{
    setObjectName(QStringLiteral("view_AskQuestion"));
    // The form has to survive the search screen being pushed over it, because the chosen player is
    // delivered back into this same instance.
    setDestructionPolicy(View::DestructionPolicy::Never);
    buildLayout();

    connect(addPlayerBtn, &QAbstractButton::clicked, this, &view_AskQuestion::addPlayerBtn_clickHandler);
    for (QPushButton *button : {startBtn, pickUpBtn, tradeBtn})
        connect(button, &QAbstractButton::clicked, this, [this, button] { event_clickHandler(button); });
    for (QPushButton *button : {PPRBtn, nonPPRBtn})
        connect(button, &QAbstractButton::clicked, this, [this, button] { group_clickHandler(button); });
    connect(sendButton, &QAbstractButton::clicked, this, &view_AskQuestion::send_clickHandler);
    connect(backButton, &QAbstractButton::clicked, this, &view_AskQuestion::back_clickHandler);
    connect(questionResponder, &Responder::result, this, &view_AskQuestion::questionResponder_resultHandler);
    connect(questionResponder, &Responder::fault, this, &view_AskQuestion::questionResponder_faultHandler);

    // Has to follow buildLayout, because applyState touches the widgets created there.
    setCurrentState(doubleState);
}

view_AskQuestion::~view_AskQuestion()
{
    // A question still out is the session's now: its acceptance still updates the profile.
    if (ApplicationData *data = appData(); data && m_send.isOut())
        data->keepUntilSettled(questionService);
}

void view_AskQuestion::buildLayout()
{
    QWidget *content = contentArea();
    QuestionStyle::apply(content);

    const ApplicationData *data = appData();
    userBar = QuestionStyle::userBar(data ? data->userProfile()->name() : QString(),
                                     resourceString(QStringLiteral("text_TokensCaption")), content);

    auto *body = new QWidget;
    auto *title = QuestionStyle::label(resourceString(QStringLiteral("text_AskTitle")), "title", body);
    auto *subtitle = QuestionStyle::label(resourceString(QStringLiteral("text_AskHint")), "subtitle", body);

    // The players: photos in one row, details under them, one column per slot.
    auto *panel = new FlatPanel(FlatSkin::outlinedCard(), body);
    m_slots = new QGridLayout(panel);
    m_slots->setHorizontalSpacing(0);
    m_slots->setVerticalSpacing(Density::ipx(8));
    m_slots->setContentsMargins(Density::ipx(16), Density::ipx(24), Density::ipx(16), Density::ipx(16));
    // The named fields are filled through these pointers, so p1 and m_photos[0] are the same
    // widget; the arrays let setPlayer and applyState work by index.
    PlayerImage **photoFields[3] = {&p1, &p2, &p3};
    PlayerInfo **infoFields[3] = {&player1InfoField, &player2InfoField, &player3InfoField};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        auto *photo = new PlayerImage(panel);
        // Gives p1, p2 and p3. These names carry logic: playerImage_clickHandler stores them in
        // selected and addHandler compares against them.
        photo->setObjectName(QStringLiteral("p") + n);
        photo->setBiggerPicture(true);
        photo->setBlueFrameVisible(true);
        connect(photo, &PlayerImage::clicked, this, [this, photo] { playerImage_clickHandler(photo); });
        auto *info = new PlayerInfo(panel);
        info->setObjectName(QStringLiteral("player") + n + QStringLiteral("InfoField"));
        auto *hint = QuestionStyle::label(resourceString(QStringLiteral("text_ChoosePlayer")).arg(n), "hint", panel);
        hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        auto *details = new QVBoxLayout;
        details->setContentsMargins(0, 0, 0, 0);
        // Info and hint share one grid cell, because applyState shows at most one of the two at a
        // time.
        details->addWidget(info);
        details->addWidget(hint);
        details->addStretch(1);
        m_slots->addWidget(photo, 0, slotColumn[i], Qt::AlignHCenter);
        m_slots->addLayout(details, 1, slotColumn[i]);
        *photoFields[i] = photo;
        *infoFields[i] = info;
        m_photos[i] = photo;
        m_infos[i] = info;
        m_slotHints[i] = hint;
    }
    vsGroup = new VS(panel);
    vsGroup->setObjectName(QStringLiteral("vsGroup"));
    forGroup = new FOR(panel);
    forGroup->setObjectName(QStringLiteral("forGroup"));
    auto *connectors = new QVBoxLayout;
    connectors->addStretch(1);
    connectors->addWidget(vsGroup, 0, Qt::AlignHCenter);
    connectors->addWidget(forGroup, 0, Qt::AlignHCenter);
    connectors->addStretch(1);
    m_slots->addLayout(connectors, 0, connectorColumn);
    m_slots->setColumnMinimumWidth(connectorColumn, 0);
    forGroup->hide();

    addPlayerBtn = FormStyle::linkButton(QString(), panel);
    addPlayerBtn->setObjectName(QStringLiteral("addPlayerBtn"));
    m_slots->addWidget(addPlayerBtn, 2, 0, 1, 4, Qt::AlignHCenter);

    auto *column = new QVBoxLayout(body);
    column->addWidget(title);
    column->addWidget(subtitle);
    column->addWidget(panel);
    column->addWidget(buildToggles());
    column->addStretch(1);

    backButton = FormStyle::secondaryButton(resourceString(QStringLiteral("text_Back")), content);
    backButton->setObjectName(QStringLiteral("backButton"));
    sendButton = QuestionStyle::primaryButton(resourceString(QStringLiteral("text_SendQuestion")), content);
    sendButton->setObjectName(QStringLiteral("sendButton"));
    QHBoxLayout *buttons = QuestionStyle::buttonRow(backButton, sendButton);

    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(userBar);
    outer->addWidget(QuestionStyle::scroller(body, content), 1);
    // Added outside the scroller, so Back and Send stay in place while the form scrolls.
    outer->addLayout(buttons);

    auto applyNumbers = [this, column, buttons] {
        const int h = qRound(HPADDING());
        const int v = qRound(VPADDING());
        column->setContentsMargins(h, v, h, 0);
        column->setSpacing(qRound(VSPACING()));
        buttons->setContentsMargins(h, v, h, v);
        buttons->setSpacing(qRound(HSPACING()));
    };
    applyNumbers();
    connect(this, &BaseView::layoutNumbersChanged, this, applyNumbers);
}

QWidget *view_AskQuestion::buildToggles()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Density::ipx(12));

    auto toggleRow = [box, layout](const QString &caption, std::initializer_list<QPushButton *> buttons) {
        layout->addWidget(QuestionStyle::label(caption, "section", box));
        auto *row = new QHBoxLayout;
        row->setSpacing(Density::ipx(12));
        for (QPushButton *button : buttons)
            row->addWidget(button);
        layout->addLayout(row);
    };
    auto toggle = [this, box](const char *name, const char *key) {
        QPushButton *button = QuestionStyle::toggleButton(resourceString(QString::fromLatin1(key)), box);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    startBtn = toggle("startBtn", "text_EventStart");
    pickUpBtn = toggle("pickUpBtn", "text_EventPickUp");
    tradeBtn = toggle("tradeBtn", "text_EventTrade");
    PPRBtn = toggle("PPRBtn", "text_ScoringPPR");
    nonPPRBtn = toggle("nonPPRBtn", "text_ScoringNonPPR");
    toggleRow(resourceString(QStringLiteral("text_EventCaption")), {startBtn, pickUpBtn, tradeBtn});
    toggleRow(resourceString(QStringLiteral("text_ScoringCaption")), {PPRBtn, nonPPRBtn});
    return box;
}

PlayerPtr view_AskQuestion::player(int slot) const
{
    // Slots count from 1 for callers and from 0 in the arrays; a number outside 1 to 3 gives a
    // null player.
    return slot >= 1 && slot <= 3 ? m_players[slot - 1] : PlayerPtr();
}

void view_AskQuestion::setPlayer(int slot, const PlayerPtr &player)
{
    // Compares pointers, so setting the same object again changes nothing and sends no signal.
    // Clearing an empty slot also stops here, which means resetForm emits playerChanged only for
    // slots that held someone.
    if (slot < 1 || slot > 3 || m_players[slot - 1] == player)
        return;
    m_players[slot - 1] = player;
    m_photos[slot - 1]->setPlayer(asValue(player));
    m_infos[slot - 1]->setPlayer(asValue(player));
    // Comes before the signal, so that listeners find the screen already matching the new player.
    applyState();
    emit playerChanged(slot, player);
}

void view_AskQuestion::setCurrentState(const QString &state)
{
    // Unknown names and the state already in force are ignored; code that needs a refresh without
    // a state change calls applyState itself.
    if ((state != doubleState && state != tripleState) || state == m_currentState)
        return;
    m_currentState = state;
    applyState();
    emit currentStateChanged(state);
}

// Safe to repeat, as it only reads the state and sets widgets from it. In the two-player state
// slot 3 is hidden but its player is kept, so it shows again when the third slot is reopened.
void view_AskQuestion::applyState()
{
    const bool triple = m_currentState == tripleState;
    p3->setVisible(triple);
    // An empty slot shows how to fill it in place of the player's details.
    for (int i = 0; i < 3; ++i) {
        const bool shown = i < 2 || triple;
        m_infos[i]->setVisible(shown && m_players[i]);
        m_slotHints[i]->setVisible(shown && !m_players[i]);
    }
    m_slots->setColumnStretch(slotColumn[0], 1);
    m_slots->setColumnStretch(slotColumn[1], 1);
    // With stretches 1, 1, 0 the first two slots split the width between them; with 1, 1, 1 the
    // third slot gets an equal share.
    m_slots->setColumnStretch(slotColumn[2], triple ? 1 : 0);
    vsGroup->setVisible(!triple && m_vsShown);
    forGroup->setVisible(!triple && !m_vsShown);
    // A trade takes two players only. event_clickHandler keeps the same rule from the other side
    // by disabling addPlayerBtn when trade is tapped.
    tradeBtn->setEnabled(!triple);
    addPlayerBtn->setText(resourceString(triple ? QStringLiteral("text_TwoPlayersOnly") : QStringLiteral("text_AddThirdPlayer")));
}

// The choice is remembered in the three-player state too, where neither connector shows, and
// appears on the return to two players.
void view_AskQuestion::showConnectors(bool vs)
{
    m_vsShown = vs;
    applyState();
}

void view_AskQuestion::showTokens()
{
    if (ApplicationData *data = appData())
        userBar->setInputValue(data->userProfile()->tokens());
}

void view_AskQuestion::activated(const QVariant &returnedObject)
{
    BaseView::activated(returnedObject);
    // The photos measure themselves against the window, which the screen has only now.
    for (PlayerImage *photo : m_photos)
        photo->updateGeometry();
    addHandler(returnedObject);
    m_gate.flush();
}

void view_AskQuestion::addHandler(const QVariant &returnedObject)
{
    showTokens();
    const PlayerPtr returned = playerFrom(returnedObject);
    // An activation need not bring a player; without one the slots stay as they were and only the
    // tokens are refreshed.
    if (!returned)
        return;
    // Compared by id and not by pointer, since the search may hand back a different object for a
    // player who is already held.
    for (const PlayerPtr &held : m_players) {
        if (held && held->playerID() == returned->playerID()) {
            showSelectionError(QStringLiteral("text_InvalidPlayerSelection"));
            return;
        }
    }
    // selected still holds the name of the photo tapped before the search opened; a value that
    // matches none of the three places nothing.
    if (selected == QLatin1String("p1"))
        setPlayer(1, returned);
    else if (selected == QLatin1String("p2"))
        setPlayer(2, returned);
    else if (selected == QLatin1String("p3"))
        setPlayer(3, returned);
}

void view_AskQuestion::playerImage_clickHandler(QWidget *photo)
{
    selected = photo->objectName();
    if (ViewNavigator *nav = navigator())
        nav->pushView(QStringLiteral("view_SearchByPlayer"), this);
}

void view_AskQuestion::addPlayerBtn_clickHandler()
{
    setCurrentState(m_currentState == doubleState ? tripleState : doubleState);
}

void view_AskQuestion::event_clickHandler(QPushButton *button)
{
    // The tapped toggle has flipped itself already.
    for (QPushButton *other : {startBtn, pickUpBtn, tradeBtn}) {
        // Together with the tapped button's own flip, this leaves at most one of the three events
        // checked.
        if (other != button)
            other->setChecked(false);
    }
    const bool trade = button == tradeBtn;
    addPlayerBtn->setEnabled(!trade);
    // A trade joins the two players with the FOR connector, the other two events with VS.
    showConnectors(!trade);
}

// With two toggles only the other one can need clearing. Tapping the checked one again leaves
// neither set, which send_clickHandler tests for.
void view_AskQuestion::group_clickHandler(QPushButton *button)
{
    (button == PPRBtn ? nonPPRBtn : PPRBtn)->setChecked(false);
}

void view_AskQuestion::showSelectionError(const QString &messageKey)
{
    showAlert(this, resourceString(QStringLiteral("text_SelectionError")), resourceString(messageKey));
}

void view_AskQuestion::send_clickHandler()
{
    // A further tap while a question is out would submit it twice.
    if (m_send.isOut())
        return;
    const bool triple = m_currentState == tripleState;
    // With two players, someone left in the hidden slot 3 is neither required here nor copied into
    // the record below.
    if (!m_players[0] || !m_players[1] || (triple && !m_players[2])) {
        showSelectionError(QStringLiteral("text_InvalidPlayers"));
        return;
    }
    if (!PPRBtn->isChecked() && !nonPPRBtn->isChecked()) {
        showSelectionError(QStringLiteral("text_InvalidEventSelection"));
        return;
    }
    if (!tradeBtn->isChecked() && !pickUpBtn->isChecked() && !startBtn->isChecked()) {
        showSelectionError(QStringLiteral("text_InvalidPPRSelection"));
        return;
    }

    // Disabled only once the checks have passed; resetForm enables it again when an alert is
    // closed.
    sendButton->setEnabled(false);
    const ApplicationData *data = appData();
    const int userId = data ? data->userProfile()->id() : 0;
    // A fresh record per send: a two-player question never carries a third player of an
    // earlier send.
    question = std::make_shared<Question>();
    question->setQuestionOwner(userId);
    // The checks above leave at least one event set, so falling through both tests means start.
    question->setQuestionEvent(tradeBtn->isChecked()    ? QStringLiteral("trade")
                               : pickUpBtn->isChecked() ? QStringLiteral("pick up")
                                                        : QStringLiteral("start"));
    // 1 is sent for non-PPR and 2 for PPR; the second needs no test, as one of the two is known to
    // be checked.
    question->setQuestionPPR(nonPPRBtn->isChecked() ? 1 : 2);
    question->setPlayer1(m_players[0]->name());
    question->setPlayer1ID(m_players[0]->playerID());
    question->setPlayer2(m_players[1]->name());
    question->setPlayer2ID(m_players[1]->playerID());
    question->setQuestionPlayerCount(triple ? 3 : 2);
    if (triple) {
        question->setPlayer3(m_players[2]->name());
        question->setPlayer3ID(m_players[2]->playerID());
    }
    showBusy();
    PendingCall *call = m_send.track(questionService->submitQuestion(question, userId));
    if (ApplicationData *session = appData())
        session->followSubmission(call);
    questionResponder->watch(call);
}

void view_AskQuestion::questionResponder_resultHandler(const QVariant &value)
{
    if (!SubmissionReply::accept(*this, m_gate, value))
        return;
    // Runs even while the screen is covered, since it only updates a label; the alert is what has
    // to wait for the gate.
    showTokens();
    m_gate.run([this] {
        showAlert(this, resourceString(QStringLiteral("text_QuestionSubmitted")),
                  resourceString(QStringLiteral("text_QuestionSubmittedSuccessfully")));
    });
}

void view_AskQuestion::questionResponder_faultHandler(const Fault &)
{
    m_gate.run([this] { showConnectionAlert(); });
}

void view_AskQuestion::onAlertClose()
{
    BaseView::onAlertClose();
    // Success, failure and selection errors all close through here, so each of them gives back an
    // empty form with Send enabled.
    resetForm();
}

void view_AskQuestion::resetForm()
{
    for (QPushButton *button : {tradeBtn, pickUpBtn, startBtn, nonPPRBtn, PPRBtn})
        button->setChecked(false);
    // setChecked does not emit clicked, so event_clickHandler has not run and the button it
    // disabled for a trade must be enabled here.
    addPlayerBtn->setEnabled(true);
    // The hidden third slot is cleared too; otherwise its old player would reappear the next time
    // the slot is opened.
    for (int slot = 1; slot <= 3; ++slot)
        setPlayer(slot, PlayerPtr());
    sendButton->setEnabled(true);
    setCurrentState(doubleState);
}

void view_AskQuestion::back_clickHandler()
{
    ShownGate::popIfShown(*this);
}
