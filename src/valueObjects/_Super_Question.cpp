#include "_Super_Question.h"

#include "Question.h"
#include "_QuestionEntityMetadata.h"

const RecordType &_Super_Question::staticRecordType()
{
    static const RecordType type(QStringLiteral("Question"),
                                 QStringLiteral("com.gridsage.question.Question"),
                                 {QUESTION_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<Question>,
                                 &Question::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_Question::relatedRecordTypes()
{
    static const std::vector<const RecordType *> none;
    return none;
}

_Super_Question::_Super_Question() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_QuestionEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
