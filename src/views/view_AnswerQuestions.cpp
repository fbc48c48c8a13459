/*
 * Runs one round of answering: it fetches a set of questions, shows a card for each one that can
 * be drawn, and submits the picks as one list. The constructor builds the widgets, connects the
 * two responders and starts the fetch; the reply fills questionList and questionGroup in step, and
 * sending reads both. The submission is tracked by m_send, followed by the application data and
 * watched by questionResponder. Outcomes that arrive late are shown through m_gate, which holds
 * them until the screen is active. An accepted set ends in a confirmation whose close leaves the
 * screen.
 */
#include "views/view_AnswerQuestions.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/QuestionCard.h"
#include "components/FormStyle.h"
#include "components/QuestionStyle.h"
#include "components/SkinnablePopupContainer_AlertMessage.h"
#include "components/UsernameTopBar.h"
#include "platform/Density.h"
#include "platform/SkinnableButton.h"
#include "platform/Theme.h"
#include "platform/ViewNavigator.h"
#include "remoting/Fault.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "valueObjects/QuestionResponse.h"
#include "views/SubmissionReply.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// send_clickHandler compares the number of picks with this and refuses a different count.
constexpr int answersPerSet = 5;
}

view_AnswerQuestions::view_AnswerQuestions(Gridsage &app, QWidget *parent)
    : BaseView(app, parent), questionService(new QuestionService(app.endpoint(), this)),
      packageResponder(new Responder(this)), questionResponder(new Responder(this)), m_gate(*this)
{
    setObjectName(QStringLiteral("view_AnswerQuestions"));
    setDestructionPolicy(View::DestructionPolicy::Never);
    buildLayout();

    connect(packageResponder, &Responder::result, this, &view_AnswerQuestions::packageResponder_ResultHandler);
    connect(packageResponder, &Responder::fault, this, &view_AnswerQuestions::packageResponder_FaultHandler);
    connect(questionResponder, &Responder::result, this, &view_AnswerQuestions::questionResponder_ResultHandler);
    connect(questionResponder, &Responder::fault, this, &view_AnswerQuestions::questionResponder_FaultHandler);
    connect(sendButton, &QAbstractButton::clicked, this, &view_AnswerQuestions::send_clickHandler);
    connect(backButton, &QAbstractButton::clicked, this, &view_AnswerQuestions::back_clickHandler);

    // Last, so that the fetch cannot answer before the responders are connected and the widgets
    // exist.
    creationCompleteHandler();
}

// The hand-over has to happen in this body, while m_send and questionService still exist; the
// members are destroyed after it.
view_AnswerQuestions::~view_AnswerQuestions()
{
    // An answer set still out is the session's now: its acceptance still updates the profile.
    if (ApplicationData *data = appData(); data && m_send.isOut())
        data->keepUntilSettled(questionService);
}

void view_AnswerQuestions::buildLayout()
{
    QWidget *content = contentArea();
    QuestionStyle::apply(content);

    const ApplicationData *data = appData();
    userBar = QuestionStyle::userBar(data ? data->userProfile()->name() : QString(),
                                     resourceString(QStringLiteral("text_TokensCaption")), content);

    auto *title = QuestionStyle::label(resourceString(QStringLiteral("text_AnswerTitle")), "title", content);
    progressLabel = QuestionStyle::label(QString(), "subtitle", content);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));

    groupContainer = new QWidget;
    groupContainer->setObjectName(QStringLiteral("groupContainer"));
    m_cardColumn = new QVBoxLayout(groupContainer);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->addStretch(1);
    QScrollArea *scroller = QuestionStyle::scroller(groupContainer, content);

    backButton = FormStyle::secondaryButton(resourceString(QStringLiteral("text_Back")), content);
    backButton->setObjectName(QStringLiteral("backButton"));
    sendButton = QuestionStyle::primaryButton(resourceString(QStringLiteral("text_SendAnswers")), content);
    sendButton->setObjectName(QStringLiteral("sendButton"));
    QHBoxLayout *buttons = QuestionStyle::buttonRow(backButton, sendButton);

    // Has no parent yet: it is nested into outer below, which has no margins, so the padding set
    // on column leaves the user bar at full width.
    auto *column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(progressLabel);
    column->addWidget(scroller, 1);
    column->addLayout(buttons);

    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(userBar);
    outer->addLayout(column, 1);

    auto applyNumbers = [this, column, buttons] {
        column->setContentsMargins(qRound(HPADDING()), qRound(VPADDING()), qRound(HPADDING()), qRound(VPADDING()));
        column->setSpacing(qRound(VSPACING()));
        m_cardColumn->setSpacing(qRound(VSPACING()));
        buttons->setSpacing(qRound(HSPACING()));
    };
    // Layouts hold plain integers, so the sizes are set once now and again whenever
    // layoutNumbersChanged reports new ones.
    applyNumbers();
    connect(this, &BaseView::layoutNumbersChanged, this, applyNumbers);

    updateProgress();
}

void view_AnswerQuestions::showTokens()
{
    if (ApplicationData *data = appData())
        userBar->setInputValue(data->userProfile()->tokens());
}

// A selection of 0 means no pick yet. With no cards the hint shows, with 3 of 5 picked the
// progress text gets 3 and 5, and with 5 of 5 the ready text shows. The empty check comes first,
// because 0 of 0 would otherwise count as ready.
void view_AnswerQuestions::updateProgress()
{
    int chosen = 0;
    for (const QuestionCard *card : std::as_const(questionGroup))
        chosen += card->playerSelection() != 0 ? 1 : 0;
    QString text;
    if (questionGroup.isEmpty())
        text = resourceString(QStringLiteral("text_AnswerHint"));
    else if (chosen == questionGroup.size())
        text = resourceString(QStringLiteral("text_AnswerReady"));
    else
        text = resourceString(QStringLiteral("text_AnswerProgress")).arg(chosen).arg(questionGroup.size());
    progressLabel->setText(text);
}

void view_AnswerQuestions::creationCompleteHandler()
{
    showBusy();
    showTokens();
    const ApplicationData *data = appData();
    packageResponder->watch(questionService->getQuestionSet(data ? data->userProfile()->id() : 0));
}

void view_AnswerQuestions::packageResponder_ResultHandler(const QVariant &value)
{
    const QuestionResponsePtr reply = Responder::recordOf<QuestionResponse>(value);
    if (!reply || reply->statusID() != 1) {
        m_gate.run([this] {
            showAlert(this, resourceString(QStringLiteral("text_RetrievalError")),
                      resourceString(QStringLiteral("text_ErrorQuestionRetrieval")));
        });
        return;
    }
    hideBusy();
    const RecordListPtr details = reply->questionDetail();
    if (!details || details->size() == 0) {
        m_gate.run([this] {
            showAlert(this, resourceString(QStringLiteral("text_MakeYourChoice")),
                      resourceString(QStringLiteral("text_NoQuestionsAvailable")));
        });
        return;
    }
    for (const QVariant &item : details->items()) {
        const auto detail = recordCast<QuestionDetail>(item.value<RecordPtr>());
        const QuestionPtr question = detail ? detail->question() : QuestionPtr();
        if (!question)
            continue;
        QuestionCard *card = QuestionCard::create(question->questionPlayerCount(), groupContainer);
        // A question without a card cannot be answered: it stays out of the set that is sent,
        // so the answers line up with the questions.
        if (!card)
            continue;
        questionList.append(question);
        card->selectable = true;
        questionGroup.append(card);
        // The trailing stretch stays last: count() is 1 at first, so the first card lands at index
        // 0 and the second at index 1.
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
        card->show();
        card->setQuestionDetail(detail);
        // Connected after the detail is set, so whatever the card emits while being filled does
        // not reach updateProgress; the call after the loop sets the label once.
        connect(card, &QuestionCard::playerSelectionChanged, this, &view_AnswerQuestions::updateProgress);
    }
    updateProgress();
}

void view_AnswerQuestions::packageResponder_FaultHandler(const Fault &)
{
    m_gate.run([this] { showConnectionAlert(); });
}

void view_AnswerQuestions::send_clickHandler()
{
    if (m_send.isOut())
        return;
    // Disabled before the picks are checked; onAlertClose enables it again after a refusal, and
    // m_send blocks a repeat while a set is out.
    sendButton->setEnabled(false);
    QList<int> answers;
    for (const QuestionCard *card : std::as_const(questionGroup)) {
        if (card->playerSelection() == 0) {
            // One card without a pick voids the whole list. Without the clear, six cards with only
            // the last one open would leave five answers and pass the size check.
            answers.clear();
            break;
        }
        answers.append(card->playerSelection());
    }
    if (answers.size() == answersPerSet) {
        showBusy();
        ApplicationData *data = appData();
        PendingCall *call = m_send.track(
            questionService->submitQuestionAnswerSet(data ? data->userProfile()->id() : 0, questionList, answers));
        // The session is attached before the responder, whose result handler reads the token count
        // from the session's profile.
        if (data)
            data->followSubmission(call);
        questionResponder->watch(call);
        return;
    }
    noExit = true;
    showAlert(this, resourceString(QStringLiteral("text_SelectionError")),
              resourceString(QStringLiteral("text_InvalidAnswers")));
}

void view_AnswerQuestions::questionResponder_ResultHandler(const QVariant &value)
{
    if (!SubmissionReply::accept(*this, m_gate, value))
        return;
    // Past accept the status is 1. The tokens are refreshed at once, even under another screen;
    // only the popup waits in the gate.
    showTokens();
    m_gate.run([this] {
        // This popup reports to onConfirmClose instead of onAlertClose, so closing it leaves the
        // screen whatever noExit says.
        auto *confirm = new SkinnablePopupContainer_AlertMessage(this);
        confirm->moveForSoftKeyboard = false;
        confirm->header = resourceString(QStringLiteral("text_AnswersSubmitted"));
        confirm->message = resourceString(QStringLiteral("text_AnswersSubmittedMessage"));
        connect(confirm, &PopupContainer::closed, this, &view_AnswerQuestions::onConfirmClose);
        confirm->open(this);
        confirmMessage = confirm;
    });
}

void view_AnswerQuestions::questionResponder_FaultHandler(const Fault &)
{
    m_gate.run([this] { showConnectionAlert(); });
}

void view_AnswerQuestions::onConfirmClose()
{
    // Disconnected and cleared before leave, since popping the screen may bring deactivated, which
    // would otherwise handle the same popup again. deleteLater is needed because the popup may
    // still be emitting closed.
    if (confirmMessage) {
        disconnect(confirmMessage, &PopupContainer::closed, this, &view_AnswerQuestions::onConfirmClose);
        confirmMessage->deleteLater();
        confirmMessage = nullptr;
    }
    leave();
}

void view_AnswerQuestions::onAlertClose()
{
    BaseView::onAlertClose();
    // After a failed first fetch noExit is false and closing the alert leaves; a refused send sets
    // it, so the user stays to finish picking.
    if (!noExit)
        leave();
    sendButton->setEnabled(true);
}

void view_AnswerQuestions::back_clickHandler()
{
    leave();
}

void view_AnswerQuestions::leave()
{
    ShownGate::popIfShown(*this);
}

void view_AnswerQuestions::activated(const QVariant &returnedObject)
{
    BaseView::activated(returnedObject);
    showTokens();
    m_gate.flush();
}

void view_AnswerQuestions::deactivated()
{
    BaseView::deactivated();
    if (confirmMessage) {
        // The signal is cut first, so that closing the popup here is not taken for the user's own
        // close and does not call leave.
        disconnect(confirmMessage, &PopupContainer::closed, this, &view_AnswerQuestions::onConfirmClose);
        confirmMessage->close(false);
        confirmMessage->deleteLater();
        confirmMessage = nullptr;
    }
}
