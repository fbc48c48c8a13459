#include "_Super_QuestionService.h"

#include "remoting/ServiceArguments.h"
#include "services/RecordAliases.h"
#include "valueObjects/Question.h"
#include "valueObjects/QuestionDetail.h"
#include "valueObjects/QuestionResponse.h"

_Super_QuestionService::_Super_QuestionService(const QUrl &endpoint, QObject *parent) : RemoteService(parent)
{
    // 1. The remote-call object.
    _serviceControl = new RemoteObject(this);
    // 2. Aliases of the records that this client sends or receives.
    Question::_initRemoteClassAlias();
    QuestionDetail::_initRemoteClassAlias();
    // 3. and 4. The operation table in declaration order, the result conversion, the endpoint.
    installOperations({
        resultOperation<QuestionResponse>(QStringLiteral("getQuestionSet")),
        resultOperation<QuestionResponse>(QStringLiteral("getUserQuestions")),
        resultOperation<QuestionResponse>(QStringLiteral("getUserQuestionsAnsweredToDate")),
        resultOperation<QuestionResponse>(QStringLiteral("submitQuestion")),
        elementOperation<Question>(QStringLiteral("initQuestion")),
        resultOperation<QuestionResponse>(QStringLiteral("submitQuestionAnswerSet")),
        elementOperation<QuestionDetail>(QStringLiteral("initQuestionDetail")),
        resultOperation<QuestionResponse>(QStringLiteral("getUserQuestionsAnsweredThisWeek")),
    }, endpoint);
    // Every record a reply may carry is known before the first reply: one that nothing here
    // names (a season's statistics) would otherwise decode as an anonymous object.
    RecordAliases::ensureAll();
    // 5. and 6. follow in completeSetup(), called by the public subclass.
}

void _Super_QuestionService::preInitializeService()
{
    _serviceControl->setDestination(QStringLiteral("questionService"));
}

PendingCall *_Super_QuestionService::getQuestionSet(int userId)
{
    return invoke(QStringLiteral("getQuestionSet"), {userId});
}

PendingCall *_Super_QuestionService::getUserQuestions(int userId)
{
    return invoke(QStringLiteral("getUserQuestions"), {userId});
}

PendingCall *_Super_QuestionService::getUserQuestionsAnsweredToDate(int userId)
{
    return invoke(QStringLiteral("getUserQuestionsAnsweredToDate"), {userId});
}

PendingCall *_Super_QuestionService::submitQuestion(const QuestionPtr &question, int userId)
{
    return invoke(QStringLiteral("submitQuestion"), {ServiceArguments::record(question), userId});
}

PendingCall *_Super_QuestionService::initQuestion()
{
    return invoke(QStringLiteral("initQuestion"), {});
}

PendingCall *_Super_QuestionService::submitQuestionAnswerSet(int userId, const QList<QuestionPtr> &questions, const QList<int> &answers)
{
    return invoke(QStringLiteral("submitQuestionAnswerSet"), {userId, ServiceArguments::recordList(questions), ServiceArguments::integerList(answers)});
}

PendingCall *_Super_QuestionService::initQuestionDetail()
{
    return invoke(QStringLiteral("initQuestionDetail"), {});
}

PendingCall *_Super_QuestionService::getUserQuestionsAnsweredThisWeek(int userId)
{
    return invoke(QStringLiteral("getUserQuestionsAnsweredThisWeek"), {userId});
}
