/*
 * Offers the question operations as typed methods that turn records and lists into wire values
 * before invoke().
 */
#pragma once

#include "remoting/RemoteService.h"
#include "valueObjects/Question.h"

#include <QList>
#include <QUrl>

class PendingCall;

// The generated client of the destination "questionService"; use QuestionService.
class _Super_QuestionService : public RemoteService
{
    Q_OBJECT
public:
    PendingCall *getQuestionSet(int userId);
    PendingCall *getUserQuestions(int userId);
    PendingCall *getUserQuestionsAnsweredToDate(int userId);
    // A null question is sent as a null value.
    PendingCall *submitQuestion(const QuestionPtr &question, int userId);
    PendingCall *initQuestion();
    // Both lists keep their order, and a null question keeps its place as a null entry, so
    // positions do not shift.
    PendingCall *submitQuestionAnswerSet(int userId, const QList<QuestionPtr> &questions, const QList<int> &answers);
    PendingCall *initQuestionDetail();
    PendingCall *getUserQuestionsAnsweredThisWeek(int userId);

protected:
    explicit _Super_QuestionService(const QUrl &endpoint, QObject *parent);
    void preInitializeService() override;
};
