/*
 * Completes the question client; without the base preInitializeService() call no destination is
 * set.
 */
#include "QuestionService.h"

QuestionService::QuestionService(const QUrl &endpoint, QObject *parent) : _Super_QuestionService(endpoint, parent)
{
    completeSetup();
}

void QuestionService::preInitializeService()
{
    _Super_QuestionService::preInitializeService();
}
