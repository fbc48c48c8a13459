#include "_Super_UserResponse.h"

#include "UserResponse.h"
#include "_UserResponseEntityMetadata.h"
#include "UserProfile.h"

const RecordType &_Super_UserResponse::staticRecordType()
{
    static const RecordType type(QStringLiteral("UserResponse"),
                                 QStringLiteral("com.gridsage.user.UserResponse"),
                                 {USERRESPONSE_FIELDS(RECORD_FIELD_SPEC)}, &RecordType::make<UserResponse>,
                                 &UserResponse::initRemoteClassAliasSingleChild);
    return type;
}

const std::vector<const RecordType *> &_Super_UserResponse::relatedRecordTypes()
{
    static const std::vector<const RecordType *> related{
        &UserProfile::staticRecordType(),
    };
    return related;
}

_Super_UserResponse::_Super_UserResponse() : RecordBase(staticRecordType())
{
    initModel(std::make_shared<_UserResponseEntityMetadata>(*this));
    staticRecordType().ensureRegistered();
}
