/*
 * Fetches one user's question records and turns the reply into a column of cards that cannot be
 * selected. The constructor builds the widgets, wires the responder and then starts the fetch
 * through the operation it was given, so the subclass decides what is fetched and which texts
 * appear. A reply ends in cards, in the empty label or in an alert, and alerts go through the gate
 * so that they wait while another screen covers this one. Closing an alert and pressing back both
 * end in leave.
 */
#include "views/QuestionVotesView.h"

#include "ApplicationData.h"
#include "Gridsage.h"
#include "components/QuestionCard.h"
#include "components/FormStyle.h"
#include "components/QuestionStyle.h"
#include "platform/Density.h"
#include "platform/ViewNavigator.h"
#include "remoting/Fault.h"
#include "remoting/Responder.h"
#include "services/QuestionService.h"
#include "valueObjects/QuestionResponse.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// m_keys copies pointers, not text, so the strings behind keys must live as long as the screen, as
// string literals do.
QuestionVotesView::QuestionVotesView(Gridsage &app, QWidget *parent, Operation operation, const Keys &keys)
    : BaseView(app, parent), questionService(new QuestionService(app.endpoint(), this)),
      getUserQuestionsResult(new Responder(this)), m_operation(operation), m_keys(keys), m_gate(*this)
{
    // The order matters: the connects need backButton to exist, and the fetch starts last so that
    // its reply finds both responder slots connected.
    buildLayout();
    connect(getUserQuestionsResult, &Responder::result, this, &QuestionVotesView::resultHandler);
    connect(getUserQuestionsResult, &Responder::fault, this, &QuestionVotesView::faultHandler);
    connect(backButton, &QAbstractButton::clicked, this, &QuestionVotesView::back_clickHandler);
    creationCompleteHandler();
}

QuestionVotesView::~QuestionVotesView() = default;

void QuestionVotesView::buildLayout()
{
    QWidget *content = contentArea();
    QuestionStyle::apply(content);

    titleLabel = QuestionStyle::label(resourceString(QString::fromLatin1(m_keys.title)), "title", content);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    auto *hint = QuestionStyle::label(resourceString(QString::fromLatin1(m_keys.hint)), "subtitle", content);

    questionGroup = new QWidget;
    questionGroup->setObjectName(QStringLiteral("questionGroup"));
    m_cardColumn = new QVBoxLayout(questionGroup);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    emptyLabel = QuestionStyle::label(resourceString(QStringLiteral("text_NoCardsToShow")), "hint", questionGroup);
    emptyLabel->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLabel->setWordWrap(true);
    emptyLabel->setContentsMargins(0, Density::ipx(120), 0, 0);
    emptyLabel->hide();
    m_cardColumn->addWidget(emptyLabel);
    // The stretch must stay the last item: cards go in just before it, which keeps them packed at
    // the top.
    m_cardColumn->addStretch(1);

    backButton = FormStyle::secondaryButton(resourceString(QStringLiteral("text_Back")), content);
    backButton->setObjectName(QStringLiteral("backButton"));

    auto *column = new QVBoxLayout(content);
    column->addWidget(titleLabel);
    column->addWidget(hint);
    column->addWidget(QuestionStyle::scroller(questionGroup, content), 1);
    column->addWidget(backButton);

    auto applyNumbers = [this, column] {
        column->setContentsMargins(qRound(HPADDING()), qRound(VPADDING()), qRound(HPADDING()), qRound(VPADDING()));
        column->setSpacing(qRound(VSPACING()));
        m_cardColumn->setSpacing(qRound(VSPACING()));
    };
    applyNumbers();
    connect(this, &BaseView::layoutNumbersChanged, this, applyNumbers);
}

void QuestionVotesView::creationCompleteHandler()
{
    showBusy();
    const ApplicationData *data = appData();
    // m_operation is a pointer to a member function, called on questionService; without
    // application data the user id sent is 0.
    getUserQuestionsResult->watch((questionService->*m_operation)(data ? data->userProfile()->id() : 0));
}

void QuestionVotesView::resultHandler(const QVariant &value)
{
    const QuestionResponsePtr reply = Responder::recordOf<QuestionResponse>(value);
    if (!reply || reply->statusID() != 1) {
        alert("text_RetrievalError", m_keys.errorMessage);
        return;
    }
    hideBusy();
    const RecordListPtr details = reply->questionDetail();
    if (!details || details->size() == 0) {
        alert(m_keys.emptyHeader, m_keys.emptyMessage);
        return;
    }
    bool shown = false;
    for (const QVariant &item : details->items()) {
        const auto detail = recordCast<QuestionDetail>(item.value<RecordPtr>());
        const QuestionPtr question = detail ? detail->question() : QuestionPtr();
        QuestionCard *card = question ? QuestionCard::create(question->questionPlayerCount(), questionGroup) : nullptr;
        if (!card)
            continue;
        card->showCounts = true;
        card->selectable = false;
        // With only the label and the stretch in place count() is 2, so the first card goes to
        // index 1, the second to index 2, and the order of the reply is kept.
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
        card->show();
        // Only now: the card reads showCounts when it is given the detail.
        card->setQuestionDetail(detail);
        shown = true;
    }
    // If three entries arrive and none yields a card, shown is still false and the label fills the
    // gap; no alert is raised.
    emptyLabel->setVisible(!shown);
}

void QuestionVotesView::faultHandler(const Fault &)
{
    alert("text_ConnectionErrorHeader", "text_ConnectionError");
}

// The texts are looked up at once and captured by value, so a step held back by the gate no longer
// depends on the key pointers.
void QuestionVotesView::alert(const char *headerKey, const char *messageKey)
{
    const QString header = resourceString(QString::fromLatin1(headerKey));
    const QString message = resourceString(QString::fromLatin1(messageKey));
    m_gate.run([this, header, message] { showAlert(this, header, message); });
}

void QuestionVotesView::onAlertClose()
{
    hideAlert();
    leave();
}

void QuestionVotesView::back_clickHandler()
{
    leave();
}

void QuestionVotesView::leave()
{
    ShownGate::popIfShown(*this);
}

void QuestionVotesView::activated(const QVariant &returnedObject)
{
    BaseView::activated(returnedObject);
    m_gate.flush();
}
