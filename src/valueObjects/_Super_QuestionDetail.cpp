#include "_Super_QuestionDetail.h"

#include "QuestionDetail.h"
#include "_QuestionDetailEntityMetadata.h"

const RecordType &_Super_QuestionDetail::staticRecordType()
{
    static const RecordType type(QStringLiteral("QuestionDetail"),
                                 QStringLiteral("com.gridsage.question.QuestionDetail"),
                                 {QUESTIONDETAIL_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<QuestionDetail>,
                                 &QuestionDetail::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_QuestionDetail::relatedRecordTypes()
{
    static const std::vector<const RecordType *> related{
        &Player::staticRecordType(),
        &Question::staticRecordType(),
    };
    return related;
}

_Super_QuestionDetail::_Super_QuestionDetail() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_QuestionDetailEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
