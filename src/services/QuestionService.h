#pragma once

#include "_Super_QuestionService.h"

// The client of the destination "questionService". Each screen makes its own; calls return at once:
//     auto *call = service->getQuestionSet(...);
//     responder->watch(call);
class QuestionService : public _Super_QuestionService
{
    Q_OBJECT
public:
    explicit QuestionService(const QUrl &endpoint = defaultEndpoint(), QObject *parent = nullptr);

protected:
    void preInitializeService() override;
};
