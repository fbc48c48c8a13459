#include "_Super_QuestionResponse.h"

#include "QuestionResponse.h"
#include "_QuestionResponseEntityMetadata.h"
#include "Player.h"
#include "Question.h"
#include "QuestionDetail.h"
#include "UserProfile.h"

const RecordType &_Super_QuestionResponse::staticRecordType()
{
    static const RecordType type(QStringLiteral("QuestionResponse"),
                                 QStringLiteral("com.gridsage.question.QuestionResponse"),
                                 {QUESTIONRESPONSE_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<QuestionResponse>,
                                 &QuestionResponse::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_QuestionResponse::relatedRecordTypes()
{
    static const std::vector<const RecordType *> related{
        &UserResponse::staticRecordType(),
        &UserProfile::staticRecordType(),
        &QuestionDetail::staticRecordType(),
        &Player::staticRecordType(),
        &Question::staticRecordType(),
    };
    return related;
}

_Super_QuestionResponse::_Super_QuestionResponse() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_QuestionResponseEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
