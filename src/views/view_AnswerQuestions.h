/*
 * Declares a screen built around two parallel lists, questions and cards, which the fetch fills
 * and the send reads. Two responders share one service: one takes the question set, the other the
 * outcome of the submission.
 */
#pragma once

#include "views/BaseView.h"
#include "views/PendingSend.h"
#include "views/ShownGate.h"
#include "valueObjects/Question.h"

#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QuestionCard;
class QuestionService;
class Responder;
class SkinnableButton;
class UsernameTopBar;
struct Fault;

// The answer screen: fetches a set of questions, one card each; the user picks a player on
// every card and sends the five answers together. Stays alive while covered.
class view_AnswerQuestions : public BaseView
{
    Q_OBJECT

public:
    explicit view_AnswerQuestions(Gridsage &app, QWidget *parent = nullptr);
    ~view_AnswerQuestions() override;

    // Entry i is the question shown by questionGroup[i]; both lists must grow together, since the
    // picks are sent as a bare list in card order.
    QList<QuestionPtr> questionList;
    QList<QuestionCard *> questionGroup;
    // Turns null by itself if the popup is deleted elsewhere, so the handlers can test it first.
    QPointer<SkinnablePopupContainer_AlertMessage> confirmMessage;
    // Set when a send is refused for missing picks; while it is false, closing an alert leaves the
    // screen.
    bool noExit = false;

    UsernameTopBar *userBar;
    QWidget *groupContainer;
    SkinnableButton *sendButton;
    QPushButton *backButton;
    QLabel *progressLabel;
    QuestionService *questionService;
    Responder *packageResponder;
    Responder *questionResponder;

    void creationCompleteHandler();
    void packageResponder_ResultHandler(const QVariant &value);
    void packageResponder_FaultHandler(const Fault &fault);
    void send_clickHandler();
    void questionResponder_ResultHandler(const QVariant &value);
    void questionResponder_FaultHandler(const Fault &fault);
    void onConfirmClose();
    void back_clickHandler();

protected:
    void onAlertClose() override;
    void activated(const QVariant &returnedObject) override;
    void deactivated() override;

private:
    void buildLayout();
    void showTokens();
    void updateProgress();
    void leave();

    QVBoxLayout *m_cardColumn = nullptr;
    ShownGate m_gate;
    PendingSend m_send;
};
